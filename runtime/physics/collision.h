#pragma once
// What a component hears about a solid contact (Component::OnCollisionEnter): the other side.
// The pointers are valid during the call only.
namespace fg {

class Collider;
class GameObject;
class Transform;

struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
};

}  // namespace fg
