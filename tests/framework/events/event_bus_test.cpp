/*
 * Registers handlers under string keys and checks which of them run, in what order and with what
 * arguments when a key is sent. A GameHandler wraps one callback of a given signature, the bus
 * keeps a list of shared handlers for each key, and a send walks that list from front to back.
 * Handlers are told apart by identity, and changing a list while it is being sent ends the walk
 * with an InvalidOperationError. Most tests share the process-wide bus, so the fixture empties it
 * before and after each one; the last test sets it against buses attached to single objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/event_dispacher.h"
#include "framework/events/event_sender.h"
#include "framework/events/game_event_str.h"
#include "framework/events/kk_event_dispacher.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

// The members are public because lambdas in a later test call Recorder through an EventBusTest
// reference. Test bodies live in derived classes, which may not reach protected members through a
// reference to the base.
class EventBusTest : public ::testing::Test {
 public:
  void SetUp() override { bus().Clear(); }
  // Handlers capture the fixture and locals of the test body, so none may stay on the bus once the
  // test is over.
  void TearDown() override { bus().Clear(); }
  static EventDispacher& bus() { return EventDispacher::GetInstance(); }

  // Makes a new handler on each call, so two recorders with the same name are still different
  // listeners to the bus. The name is captured by value, but the fixture by pointer, so the
  // handler must not run after the fixture is gone.
  std::shared_ptr<GameHandler> Recorder(std::string name) {
    return std::make_shared<GameHandler>(
        std::function<void()>([this, name] { calls.push_back(name); }));
  }

  std::vector<std::string> calls;
};

TEST_F(EventBusTest, SendsInRegistrationOrderAndRemovesByIdentity) {
  auto a = Recorder("a");
  auto b = Recorder("b");
  auto lookalike = Recorder("a");
  bus().addListener("k", a);
  bus().addListener("k", b);
  bus().addListener("k", a);  // no duplicate check: called twice
  bus().addListener("k", lookalike);
  bus().send("k");
  // The last "a" comes from the lookalike, which shares only the text with the real one.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "a"}));

  calls.clear();
  bus().removeListener("k", a);  // both entries of a, not its lookalike
  bus().send("k");
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

  bus().removeListener("k", b);
  bus().removeListener("k", lookalike);
  ASSERT_NE(bus().Find("k"), nullptr);  // an emptied list stays in the table
  EXPECT_TRUE(bus().Find("k")->empty());
}

TEST_F(EventBusTest, EmptyAndUnknownKeysAreIgnored) {
  // Both forms of addListener, with a handler and with a bare function, must refuse the empty key.
  bus().addListener("", Recorder("empty"));
  bus().addListener("", std::function<void()>([this] { calls.push_back("empty"); }));
  EXPECT_EQ(bus().Find(""), nullptr);
  // Removing from an unknown key must not create an entry for it.
  bus().removeListener("never", Recorder("x"));
  EXPECT_EQ(bus().Find("never"), nullptr);

  bus().send("");
  bus().send("never");
  bus().sendWithIntPar("never", nullptr, {1});
  bus().sendWithStringPar("", nullptr, {"s"});
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, KeysAreCaseSensitive) {
  bus().addListener("GE_Key", Recorder("hit"));
  bus().send("ge_key");
  EXPECT_TRUE(calls.empty());
  // The key is put together at run time, so a match shows that keys are compared by content and
  // not by address.
  bus().send(std::string("GE_") + "Key");
  EXPECT_EQ(calls, (std::vector<std::string>{"hit"}));
}

TEST_F(EventBusTest, ParameterSendsReachEachKindAsItsShapeAllows) {
  Runtime runtime;
  GameObject* sender = GameObject::Create("sender");

  // The list stays shared with the test, so it can be checked later whether a send has changed it.
  auto stored = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
  Object* intObj = nullptr;
  std::vector<int32_t> intList;
  auto intHandler = std::make_shared<GameHandler>(
      IntListAction([&](Object* o, const std::vector<int32_t>& l) { intObj = o, intList = l; }),
      stored);

  auto storedText = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"s"});
  // Starts as non-null so that the null check below proves the handler was called with a null
  // object.
  Object* textObj = sender;
  std::vector<std::string> textList;
  auto textHandler = std::make_shared<GameHandler>(
      StringListAction(
          [&](Object* o, const std::vector<std::string>& l) { textObj = o, textList = l; }),
      storedText);

  int32_t plainCalls = 0;
  auto plain = std::make_shared<GameHandler>(std::function<void()>([&] { ++plainCalls; }));

  std::vector<int32_t> oneInt;
  auto onePar =
      std::make_shared<GameHandler>(IntParAction([&](int32_t n) { oneInt.push_back(n); }));

  for (const auto& h : {intHandler, textHandler, plain, onePar}) bus().addListener("k", h);

  // Each handler takes what it can: the int list handler gets its stored 1 followed by 7 and 8,
  // the plain one drops the arguments, and the one-parameter one reads only the first value, 7.
  bus().sendWithIntPar("k", sender, {7, 8});
  EXPECT_EQ(intObj, sender);
  EXPECT_EQ(intList, (std::vector<int32_t>{1, 7, 8}));
  EXPECT_EQ(*stored, (std::vector<int32_t>{1}));  // the stored list is not extended
  EXPECT_EQ(textObj, nullptr);                    // wrong shape: called as if sent plainly
  EXPECT_EQ(textList, (std::vector<std::string>{"s"}));
  EXPECT_EQ(plainCalls, 1);
  EXPECT_EQ(oneInt, (std::vector<int32_t>{7}));

  // The int one-parameter listener ignores every other kind of send.
  bus().sendWithFloatPar("k", sender, {2.5f});
  bus().sendWithStringPar("k", sender, {"x"});
  // An empty list has no first value for the one-parameter handler, but the plain handler still
  // runs.
  bus().sendWithIntPar("k", sender, {});  // nothing to read: skipped
  bus().send("k");
  EXPECT_EQ(oneInt, (std::vector<int32_t>{7}));
  // One call from the first send and one from each of the four sends since then, whatever their
  // arguments.
  EXPECT_EQ(plainCalls, 5);
  // The int list listener, sent plainly, gets no object and its stored list.
  EXPECT_EQ(intObj, nullptr);
  EXPECT_EQ(intList, (std::vector<int32_t>{1}));
}

TEST_F(EventBusTest, OneParameterHandlersOfEachKind) {
  Runtime runtime;
  GameObject* target = GameObject::Create("target");
  std::vector<std::string> seen;
  // The leading 0.0f is not what the callback receives; the sent 0.5 is, as the expected text
  // shows.
  GameHandler f(0.0f, FloatParAction([&](float v) { seen.push_back("f" + std::to_string(v)); }));
  GameHandler s(StringParAction([&](const std::string& v) { seen.push_back("s" + v); }));
  GameHandler o(ObjectParAction([&](GameObject* g) { seen.push_back("o" + g->name()); }));
  // A bound call carries its own argument, "msg", and so needs none from the sender.
  GameHandler bound(std::make_shared<ActionWithOnePar>(
      StringValueAction([&](const std::string& v) { seen.push_back("b" + v); }), "msg"));

  // Every handler is offered all four forms of call and must answer exactly one, which gives four
  // entries. The string handler reads only the first element, "x".
  for (GameHandler* h : {&f, &s, &o, &bound}) {
    h->Invoke(nullptr, std::vector<float>{0.5f});
    h->Invoke(nullptr, std::vector<std::string>{"x", "y"});
    h->InvokeWithObject(target);
    h->Invoke();  // only a bound call runs without a parameter
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"f0.500000", "sx", "otarget", "bmsg"}));

  GameHandler plain(std::function<void()>([&] { seen.push_back("plain"); }));
  plain.InvokeWithObject(target);  // only one-parameter handlers take an object
  EXPECT_EQ(seen.size(), 4u);
}

TEST(ActionWithOneParTest, CallsOnlyTheMatchingKind) {
  std::vector<std::string> seen;
  std::vector<ActionWithOnePar> actions;
  // The first three actions carry a value from construction and run on a plain Invoke. The other
  // four wait for a value and run only on the call of their own kind.
  actions.emplace_back(StringValueAction([&](const std::string& v) { seen.push_back("1" + v); }),
                       "m");
  actions.emplace_back(IntValueAction([&](int32_t v) { seen.push_back("2:" + std::to_string(v)); }),
                       3);
  actions.emplace_back(FloatValueAction([&](float v) { seen.push_back("3:" + std::to_string(v)); }),
                       1.5f);
  // The 99 given here is not passed on; InvokeF hands over its own 0.25.
  actions.emplace_back(FloatParAction([&](float v) { seen.push_back("4:" + std::to_string(v)); }),
                       99.0f);
  actions.emplace_back(IntParAction([&](int32_t v) { seen.push_back("5:" + std::to_string(v)); }));
  actions.emplace_back(StringParAction([&](const std::string& v) { seen.push_back("6" + v); }));
  actions.emplace_back(
      ObjectParAction([&](GameObject* g) { seen.push_back(g ? "7obj" : "7null"); }));

  std::vector<int32_t> kinds;
  // Each action gets all five calls, so seven entries in the result mean that each one ran once
  // and ignored the other four calls.
  for (const auto& a : actions) {
    kinds.push_back(a.Type);
    a.Invoke();
    a.InvokeF(0.25f);
    a.InvokeI(9);
    a.InvokeS("s");
    // A null object is passed on to the callback, not filtered out, so object callbacks must be
    // ready for null.
    a.InvokeOBJ(nullptr);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(seen, (std::vector<std::string>{"1m", "2:3", "3:1.500000", "4:0.250000", "5:9", "6s",
                                            "7null"}));
  ActionWithOnePar empty(IntParAction{});  // an empty callback is skipped
  empty.InvokeI(1);
}

TEST_F(EventBusTest, ClearEmptiesTheCreatorsListsAndLeavesTheBus) {
  auto stored = std::make_shared<std::vector<float>>(std::vector<float>{1.0f, 2.0f});
  // Keeps the address of the list received, not a copy, to tell the stored list from an equal one.
  const std::vector<float>* passed = nullptr;
  int32_t calls_made = 0;
  auto h = std::make_shared<GameHandler>(
      FloatListAction([&](Object*, const std::vector<float>& l) { passed = &l, ++calls_made; }),
      stored);
  h->Invoke();
  EXPECT_EQ(passed, stored.get());  // a plain call passes the stored list itself

  // clear() uses eventName to find the list it has to leave. The handler is registered under two
  // keys but names only this one, so its entry under the other key remains.
  h->eventName = "k";
  bus().addListener("k", h);
  bus().addListener("other", h);
  h->clear();
  // The stored list is shared, so clear() empties it for the creator as well; whoever still needs
  // the values must copy them first.
  EXPECT_TRUE(stored->empty());
  EXPECT_TRUE(bus().Find("k")->empty());
  ASSERT_EQ(bus().Find("other")->size(), 1u);  // only its own key is left
  bus().send("other");
  h->Invoke(nullptr, std::vector<float>{3.0f});
  EXPECT_EQ(calls_made, 1);  // cleared: called, but does nothing
}

TEST_F(EventBusTest, HandlerMayClearItselfWhileRunning) {
  std::shared_ptr<GameHandler> self;
  std::string after;
  // A text this long does not fit a string's internal buffer, so its characters live in memory
  // that is freed with the callback. If clear() destroyed the running callback, the read after it
  // would touch freed memory.
  const std::string captured = "a capture long enough to live on the heap";
  // self is captured by reference. A captured copy of the shared pointer would make the handler
  // own itself, and without a clear it would never be freed.
  self = std::make_shared<GameHandler>(std::function<void()>([&self, &after, captured] {
    self->clear();
    after = captured;  // the callback's own state must outlive the clear
  }));
  bus().addListener("once", self);
  bus().send("once");
  bus().send("once");
  EXPECT_EQ(after, captured);
  EXPECT_EQ(self->Type, 5);
  // The callback is dropped while Type keeps its value, so Type alone does not tell whether a
  // handler can still run.
  EXPECT_FALSE(self->action);
}

TEST_F(EventBusTest, NestedSendsFinishBeforeTheOuterWalkGoesOn) {
  bus().addListener("outer", Recorder("o1"));
  bus().addListener("outer", std::function<void()>([this] {
                      calls.push_back("o2");
                      bus().send("inner");
                      // The count bounds the recursion: the first round ends with 4 entries and
                      // the second with 8, so both send again; the third reaches 12 and stops. The
                      // three waiting walks then resume from the inside out, which puts the three
                      // "o3" entries at the end. Walking a list again while it is being walked
                      // does not count as a change.
                      if (calls.size() < 10) bus().send("outer");  // the same key, once more
                    }));
  bus().addListener("outer", Recorder("o3"));
  bus().addListener("inner", Recorder("i1"));
  bus().addListener("inner", Recorder("i2"));
  bus().send("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"o1", "o2", "i1", "i2", "o1", "o2", "i1", "i2", "o1",
                                             "o2", "i1", "i2", "o3", "o3", "o3"}));
}

TEST_F(EventBusTest, ChangingTheSentListStopsTheWalkWithAnError) {
  struct Case {
    const char* name;
    std::function<void(EventBusTest&, std::shared_ptr<GameHandler>&)> change;
  };
  // Each case changes the list under "k" from inside a handler on that same list.
  const std::vector<Case> cases = {
      {"add", [](EventBusTest& t, auto&) { bus().addListener("k", t.Recorder("added")); }},
      {"remove self", [](EventBusTest&, auto& self) { bus().removeListener("k", self); }},
      {"add then remove", [](EventBusTest& t, auto&) {
         auto h = t.Recorder("h");
         // This pair leaves the list with the same entries as before, yet the walk must still
         // fail, so comparing sizes would not be enough to notice a change.
         bus().addListener("k", h);
         bus().removeListener("k", h);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bus().Clear();
    calls.clear();
    std::shared_ptr<GameHandler> changer;
    // changer is captured by reference, both to avoid a handler that owns itself and because it is
    // assigned only after the lambda has been made.
    changer = std::make_shared<GameHandler>(std::function<void()>([this, &c, &changer] {
      calls.push_back("changer");
      c.change(*this, changer);
    }));
    bus().addListener("k", Recorder("first"));
    bus().addListener("k", changer);
    bus().addListener("k", Recorder("later"));
    // The changing handler runs to its end; the error comes when the walk tries to go on, so
    // "later" is never reached.
    EXPECT_THROW(bus().send("k"), InvalidOperationError);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "changer"}));
  }
}

TEST_F(EventBusTest, ChangingOtherKeysDuringASendIsFine) {
  auto removable = Recorder("removable");
  bus().addListener("other", removable);
  // Changes to other lists do not disturb the walk. The new key also adds an entry to the table
  // itself, which must leave the list being walked intact.
  bus().addListener("k", std::function<void()>([this, removable] {
                      bus().addListener("other", Recorder("new"));
                      bus().removeListener("other", removable);
                      bus().addListener("brand new key", Recorder("x"));
                    }));
  bus().addListener("k", Recorder("after"));
  EXPECT_NO_THROW(bus().send("k"));
  // The earlier send removed one handler from this key and added another, so only "new" answers.
  bus().send("other");
  EXPECT_EQ(calls, (std::vector<std::string>{"after", "new"}));
}

TEST_F(EventBusTest, FacadeAndSenderUseTheProcessWideBus) {
  Runtime runtime;
  GameEvent::addListener(GameEventStr::ShowNextUI, [this] { calls.push_back("next"); });
  // The literal equals the text behind GameEventStr::ShowNextUI, so a listener added through the
  // facade hears an event sent by plain text.
  EventDispacher::sendEvent("GE_ShowNextUI");
  GameEvent::send(GameEventStr::StopGamePlaying);  // "GE_StopGamePlay": nobody listens
  auto* sender = GameObject::Create("button")->AddComponent<EventSender>();
  sender->eventName = "GE_ShowNextUI";
  sender->Send();
  EXPECT_EQ(calls, (std::vector<std::string>{"next", "next"}));
}

TEST_F(EventBusTest, PerObjectBusesAreSeparate) {
  Runtime runtime;
  GameObject* plain = GameObject::Create("plain");
  // Sending only looks for a messenger, whereas adding a listener attaches one when the object has
  // none.
  kkMessagerHelper::kkSendMessage(plain, GameEventStr::AddWoodNum);
  EXPECT_EQ(plain->GetComponent<kkEventDispacher>(), nullptr);  // nothing attached

  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  kkMessagerHelper::kkAddListener(a, GameEventStr::AddWoodNum, Recorder("a"));
  kkMessagerHelper::kkAddListener(b, GameEventStr::AddWoodNum, Recorder("b"));
  // Listens to the same key on the process-wide bus and must stay silent, since a send to an
  // object does not reach that bus.
  bus().addListener(GameEventStr::AddWoodNum, Recorder("global"));
  EXPECT_EQ(kkMessagerHelper::GetkkMessanger(a), a->GetComponent<kkMessager>());
  EXPECT_EQ(a->GetComponents<kkMessager>().size(), 1u);

  kkMessagerHelper::kkSendMessage(a, GameEventStr::AddWoodNum);
  // Sending through the component itself reaches the same listeners as sending through the helper.
  b->GetComponent<kkMessager>()->sendEvent(GameEventStr::AddWoodNum);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

  // A plain per-object bus is not the messenger the helper looks for.
  GameObject* c = GameObject::Create("c");
  c->AddComponent<kkEventDispacher>()->addListener("k", Recorder("c"));
  kkMessagerHelper::kkSendMessage(c, "k");
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace fg
