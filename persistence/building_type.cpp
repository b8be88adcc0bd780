#include "persistence/building_type.h"

namespace fg {

std::string ToString(buildingType type) {
  switch (type) {
    case buildingType::ticket:
      return "ticket";
    case buildingType::coffee:
      return "coffee";
    case buildingType::bear:
      return "bear";
    case buildingType::baloon:
      return "baloon";
    case buildingType::muma:
      return "muma";
    case buildingType::motianlun:
      return "motianlun";
    case buildingType::cangKu:
      return "cangKu";
    case buildingType::unknow:
      return "unknow";
  }
  return std::to_string(static_cast<int32_t>(type));
}

std::string DisplayName(buildingType type) {
  switch (type) {
    case buildingType::ticket:
      return "ticket booth";
    case buildingType::coffee:
      return "coffee stand";
    case buildingType::bear:
      return "bear stand";
    case buildingType::baloon:
      return "balloon stand";
    case buildingType::muma:
      return "carousel";
    case buildingType::motianlun:
      return "Ferris wheel";
    case buildingType::cangKu:
      return "warehouse";
    case buildingType::unknow:
      return "no building";
  }
  return "building " + std::to_string(static_cast<int32_t>(type));
}

}  // namespace fg
