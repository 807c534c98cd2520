/*
 * Checks a network wait inside a routine against a local server that takes 100 ms to answer. The
 * Services hook polls the client in each tick, the routine's condition then finds the call done,
 * and the body is copied out to the test.
 */
#include <chrono>
#include <thread>

#include "platform/scene/routine.h"
#include "platform/services/http_client.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"

using namespace eng;

namespace {
class Host : public Component {};
}  // namespace

// A routine waits on a transfer while the frames go on; the answer arrives through the frame's poll.
TEST_F(EngineTest, ARoutineWaitsOnATransferWithoutHoldingUpFrames) {
  LoopbackServer server;
  server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    res.set_content("answer", "text/plain");
  });
  server.Start();
  HttpClient client;
  world->AddHook(FramePhase::Services, [&client] { client.Poll(); });
  std::string body;
  int framesWhileWaiting = 0;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  // The lambda captures nothing: parameters are stored in the coroutine's own frame, while
  // captures would die with the temporary lambda at the end of this statement. The address is
  // taken by value for the same reason.
  host->StartRoutine([](HttpClient& c, std::string url, std::string& out) -> Routine {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 5;
    HttpCall call = c.Start(request);
    co_await WaitUntil{[&call] { return call.Done(); }};
    out = call.Body();
  }(client, server.Url("/slow"), body));
  // The sleep lets real time pass for the server; 500 rounds of 2 ms allow at least a second
  // before giving up.
  for (int i = 0; i < 500 && body.empty(); ++i) {
    world->Tick(kDt);
    ++framesWhileWaiting;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(body, "answer");
  EXPECT_GT(framesWhileWaiting, 5) << "frames kept running while the answer was on its way";
}
