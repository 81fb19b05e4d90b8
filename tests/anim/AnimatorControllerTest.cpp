// Controller files are checked when they load: a bad one is refused with the place it went wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"

namespace bh {
namespace {

// A small valid controller with one spot replaced by `change`.
std::string controllerWith(const std::string& state, const std::string& transition,
                           const std::string& parts = R"({ "Head": "the head" })") {
  // The given state follows "Idle" and so has index 1, and the transition is alone at index 0. The
  // pointers in the expected messages, such as /layers/0/states/1, rest on these positions.
  return R"({ "parts": )" + parts + R"(, "parameters": ["Run"],
    "layers": [ { "defaultState": "Idle", "states": [ { "name": "Idle" }, )" +
         state + R"( ],
                  "transitions": [ )" +
         transition + R"( ] } ] })";
}

// Valid on its own, so a case that breaks the transition or the parts gets past the state without
// complaint. The turn is read back in the first test.
const std::string goodState =
    R"({ "name": "Run", "channels": [ { "part": "Head", "motion": "swing", "turn": [0, 10, 0] } ] })";
const std::string goodTransition = R"({ "from": "*", "to": "Run", "when": { "Run": true } })";

TEST(AnimatorControllerTest, AValidControllerReads) {
  const AnimatorController controller =
      readAnimatorController(nlohmann::json::parse(controllerWith(goodState, goodTransition)), "c.json");
  // Only the part's name is kept in this list; its description does not appear there.
  EXPECT_EQ(controller.parts, std::vector<std::string>{"Head"});
  ASSERT_EQ(controller.layers.size(), 1u);
  EXPECT_EQ(controller.layers[0].states[1].clip.channels[0].turn, Vector3(0, 10, 0));
  // The "*" in the file is read as an empty list, so an empty "from" stands for every state and
  // not for none.
  EXPECT_TRUE(controller.layers[0].transitions[0].from.empty());
}

TEST(AnimatorControllerTest, BadFilesAreRefusedWithThePointerOfTheBadValue) {
  struct Case {
    std::string file;
    std::string message;
  };
  // Each file has one fault, so the message can only be about that spot. For the list ["Idle",
  // "Sit"] the pointer ends in from/1, because entry 0 names a state that exists. The last two
  // files are written out whole, since the helper always supplies a layer whose default state is
  // present.
  const std::vector<Case> cases = {
      {controllerWith(R"({ "name": "Run", "channels": [ { "part": "Tail", "motion": "swing" } ] })", goodTransition),
       "c.json: /layers/0/states/1/channels/0/part: \"Tail\" is not one of the controller's parts"},
      {controllerWith(R"({ "name": "Run", "channels": [ { "part": "Head", "motion": "spin" } ] })", goodTransition),
       "c.json: /layers/0/states/1/channels/0/motion: expected swing, bob, lean or fall"},
      {controllerWith(R"({ "name": "Run", "channels": [ { "part": "Head", "motion": "bob", "move": [0, 1] } ] })",
                      goodTransition),
       "c.json: /layers/0/states/1/channels/0/move: expected three numbers"},
      {controllerWith(goodState, R"({ "from": "*", "to": "Fly", "when": { "Run": true } })"),
       "c.json: /layers/0/transitions/0/to: no state \"Fly\" in this layer"},
      {controllerWith(goodState, R"({ "from": ["Idle", "Sit"], "to": "Run", "when": { "Run": true } })"),
       "c.json: /layers/0/transitions/0/from/1: no state \"Sit\" in this layer"},
      {controllerWith(goodState, R"({ "from": "*", "to": "Run", "when": { "Walk": true } })"),
       "c.json: /layers/0/transitions/0/when/Walk: no parameter \"Walk\""},
      {controllerWith(goodState, R"({ "from": "*", "to": "Run", "when": { "Run": 1 } })"),
       "c.json: /layers/0/transitions/0/when/Run: expected true or false"},
      {controllerWith(R"({ "name": "Idle" })", goodTransition),
       "c.json: /layers/0/states/1/name: a second state \"Idle\""},
      {controllerWith(R"({ "name": "Run", "duration": 0 })", goodTransition),
       "c.json: /layers/0/states/1/duration: a clip lasts more than 0 seconds"},
      {controllerWith(R"({ "name": "Run", "speed": 2 })", goodTransition),
       "c.json: /layers/0/states/1/speed: unknown key \"speed\""},
      {controllerWith(goodState, goodTransition, R"(["Head"])"),
       "c.json: /parts: expected an object of part names and their descriptions"},
      {R"({ "parts": {}, "layers": [] })", "c.json: /layers: expected a list of at least one layer"},
      {R"({ "parts": {}, "layers": [ { "states": [ { "name": "A" } ], "defaultState": "B" } ] })",
       "c.json: /layers/0/defaultState: no state \"B\" in this layer"},
  };
  for (const Case& test : cases) {
    try {
      readAnimatorController(nlohmann::json::parse(test.file), "c.json");
      // Records a failure without leaving the loop, so one file wrongly accepted does not hide the
      // results of the others.
      ADD_FAILURE() << "accepted: " << test.message;
    } catch (const LoadError& error) {
      // The whole text is compared, which holds the file name, the pointer and the wording in
      // place together. An exception of another type is not caught here and fails the test.
      EXPECT_EQ(std::string(error.what()), test.message);
    }
  }
}

TEST(AnimatorControllerTest, MotionShapesStartAtRestAndReachTheirAmount) {
  struct Case {
    Motion motion;
    float at;
    float expected;
  };
  // With start 0.2 and end 0.8, the moment 0.5 is (0.5 - 0.2) / 0.6 = half way: Lean gives that
  // 0.5 and Fall its square, 0.25. Both are 0 up to the start, and Lean still holds 1 at 0.9,
  // after the end. Swing and Bob run over the whole clip whatever the range: Swing peaks at 0.25
  // and is reversed at 0.75, Bob peaks at 0.5.
  const std::vector<Case> cases = {
      {Motion::Swing, 0, 0},   {Motion::Swing, 0.25f, 1},   {Motion::Swing, 0.75f, -1}, {Motion::Bob, 0, 0},
      {Motion::Bob, 0.5f, 1},  {Motion::Lean, 0.2f, 0},     {Motion::Lean, 0.5f, 0.5f}, {Motion::Lean, 0.9f, 1},
      {Motion::Fall, 0.2f, 0}, {Motion::Fall, 0.5f, 0.25f}, {Motion::Fall, 1, 1},
  };
  for (const Case& test : cases) {
    PoseChannel channel;
    channel.motion = test.motion;
    channel.start = 0.2f;
    channel.end = 0.8f;
    // The tolerance covers float rounding, as 0.2 and 0.8 have no exact float form. The motion is
    // printed as a number to tell the cases apart.
    EXPECT_NEAR(channel.shape(test.at), test.expected, 1e-5f) << static_cast<int>(test.motion) << " at " << test.at;
  }
}

}  // namespace
}  // namespace bh
