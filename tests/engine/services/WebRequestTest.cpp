/*
 * Tests the HTTP client over real sockets, against small loopback servers defined here, so no
 * outside network is needed. A request returns a promise at once; a worker does the transfer, and
 * the outcome is delivered on the main thread while frames are stepped, which is why the tests
 * pump frames until a promise settles. The held route keeps a request in flight while a test looks
 * at progress, cancelling, a world reset or shutdown. Pending requests are shared by the whole
 * process, so the fixture cancels leftovers after each test.
 */
#include "engine/services/WebRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A loopback HTTP server: /echo answers a post with its body, /status/N answers a GET with
// status N, /held answers once Release() is called, /drop breaks off in the middle of its reply.
class LocalHttpServer {
public:
    LocalHttpServer() {
        server_.set_keep_alive_max_count(1);  // idle kept-alive connections would hold up stopping
        server_.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on server threads while the test reads these values from its own, hence
            // the lock here and in the getters.
            std::lock_guard lock(mutex_);
            lastBody_ = request.body;
            lastContentType_ = request.get_header_value("Content-Type");
            response.set_content(request.body, "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1].str());
            response.set_content("status " + request.matches[1].str(), "text/plain");
        });
        // Reports its arrival to WaitForHeld() and then sleeps on the same condition variable.
        // Waiting gives up the mutex, so several requests can be held at once. `stopping_` lets it
        // leave even if Release() was never called.
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            ++held_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_ || stopping_; });
            response.set_content("released", "text/plain");
        });
        server_.Get("/drop", [](const httplib::Request&, httplib::Response& response) {
            // Announces 100 bytes, sends 4 and then returns false, which makes the server break
            // off, so the client sees a reply shorter than promised.
            response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("part", 4);
                return false;
            });
        });
        // Binding happens before the thread starts, so the port is known and Url() is valid as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);  // a stop before would be missed
    }
    // The flag has to be set and announced before the server is stopped: a handler still waiting
    // in the held route would otherwise never return, and the join would hang. Joining comes last,
    // so no handler touches the members once they are destroyed.
    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The release is lasting: requests to the held route that arrive later are answered straight
    // away.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // `count` is the total number of arrivals since the server started, since `held_` never goes
    // down. Gives false if it is not reached within 5 seconds.
    bool WaitForHeld(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return held_ >= count; });
    }
    std::string lastBody() {
        std::lock_guard lock(mutex_);
        return lastBody_;
    }
    std::string lastContentType() {
        std::lock_guard lock(mutex_);
        return lastContentType_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    bool stopping_ = false;
    int held_ = 0;
    std::string lastBody_, lastContentType_;
};

// A listening socket; with `closeAtOnce` it accepts one connection and closes it without a word.
class RawListener {
public:
    explicit RawListener(bool closeAtOnce) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system for a free one, which getsockname reads back after the
        // bind.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 4);
        if (closeAtOnce) {
            // Some of the request is read before closing, because closing a socket with unread
            // data can send a reset instead of an ordinary end of stream.
            thread_ = std::thread([this] {
                int client = ::accept(fd_, nullptr, nullptr);
                if (client >= 0) {
                    char buffer[256];
                    (void)::recv(client, buffer, sizeof buffer, 0);
                    ::close(client);
                }
            });
        }
    }
    ~RawListener() {
        ::shutdown(fd_, SHUT_RDWR);
        // The shutdown above wakes a thread still blocked in accept, so the join does not hang
        // when no client ever came. The descriptor is closed only after that, when the thread can
        // no longer use it.
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    // Closes the socket: its port then refuses connections.
    void Close() {
        ::close(fd_);
        // Keeps the destructor from closing the same number again, which by then may belong to
        // another socket.
        fd_ = -1;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class WebRequestTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        // Comes before the base class takes the world down, so no request of this test is still
        // pending when the next begins.
        WebRequest::CancelAll();
        TestWorld::TearDown();
    }

    // Steps frames (which deliver completions) until `done` holds or 5 real seconds passed.
    static bool PumpUntil(const std::function<bool()>& done) {
        // Measured in real time, as the sockets do not follow the game time that the frames
        // advance.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            // Gives the worker and the server threads time to run instead of spinning through
            // frames.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Settled means resolved or rejected, so callers still have to check which. False means the 5
    // seconds ran out.
    template <class P>
    static bool Settle(const P& promise) {
        return PumpUntil([&] { return !promise.IsPending(); });
    }
    static const WebRequestError* ErrorOf(const Promise<WebResponse>& promise) {
        return promise.error().As<WebRequestError>();
    }
};

struct EscapeCase {
    const char* text;
    const char* escaped;
};

// Letters, digits and - _ . ~ stay as they are. A space becomes '+', so a real '+' has to become
// %2B to be told apart. Other characters are escaped byte by byte, so the two UTF-8 bytes C3 BC
// give %C3%BC.
TEST(WebFormTest, EscapesEveryByteOutsideTheSafeSet) {
    const EscapeCase cases[] = {
        {"plain-Text_1.2~", "plain-Text_1.2~"},
        {"a b", "a+b"},
        {"a&b=c", "a%26b%3Dc"},
        {"+%", "%2B%25"},
        {"{\"k\":[1]}", "%7B%22k%22%3A%5B1%5D%7D"},
        {"\xC3\xBC", "%C3%BC"},
        {"line\nbreak", "line%0Abreak"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WebForm::Escape(c.text), c.escaped) << c.text;
}

// A repeated name is kept as a second field rather than replacing the first, and an empty value
// keeps its '='.
TEST(WebFormTest, EncodesFieldsInTheOrderGiven) {
    WebForm form;
    form.Add("zeta", "1").Add("alpha", "x y").Add("empty", "").Add("zeta", "2");
    EXPECT_EQ(form.Encode(), "zeta=1&alpha=x+y&empty=&zeta=2");
}

// The echo route sends the body back, so the reply text shows the form exactly as it travelled:
// "a&b" arrives as a%26b and cannot be mistaken for two fields. The callback notes its thread,
// which must be the one that steps the frames.
TEST_F(WebRequestTest, PostsAFormAndResolvesOnTheMainThreadWithTheReply) {
    LocalHttpServer server;
    WebForm form;
    form.Add("id", "a&b").Add("state", "{\"n\": 1}");
    std::thread::id settledOn;
    auto request = WebRequest::PostForm(server.Url("/echo"), form);
    request.Then([&](const WebResponse&) { settledOn = std::this_thread::get_id(); });
    EXPECT_TRUE(request.IsPending()) << "settles through the dispatcher, never inside the call";

    ASSERT_TRUE(Settle(request));
    ASSERT_TRUE(request.IsResolved()) << request.error().message();
    EXPECT_EQ(request.value().status, 200);
    EXPECT_EQ(request.value().text, "id=a%26b&state=%7B%22n%22%3A+1%7D");
    EXPECT_EQ(server.lastBody(), form.Encode());
    EXPECT_EQ(server.lastContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(settledOn, std::this_thread::get_id());
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

// Only a failed transfer rejects the promise. A 404 or 500 is a complete reply, so it resolves,
// and callers must look at IsSuccess() or the status.
TEST_F(WebRequestTest, AnHttpErrorStatusResolvesWithThatStatus) {
    LocalHttpServer server;
    auto ok = WebRequest::Get(server.Url("/status/200"));
    auto missing = WebRequest::Get(server.Url("/status/404"));
    auto broken = WebRequest::Get(server.Url("/status/500"));
    ASSERT_TRUE(Settle(ok) && Settle(missing) && Settle(broken));
    ASSERT_TRUE(ok.IsResolved() && missing.IsResolved() && broken.IsResolved());
    EXPECT_TRUE(ok.value().IsSuccess());
    EXPECT_EQ(missing.value().status, 404);
    EXPECT_EQ(missing.value().text, "status 404");
    EXPECT_FALSE(missing.value().IsSuccess());
    EXPECT_EQ(broken.value().status, 500);
}

TEST_F(WebRequestTest, TheMainThreadGoesOnWhileAReplyIsHeldAndOtherRequestsFinishMeanwhile) {
    LocalHttpServer server;
    auto held = WebRequest::Get(server.Url("/held"));
    // Makes sure the first request has really reached the server, so that the quick one overtakes
    // a transfer under way and not one still waiting to start.
    ASSERT_TRUE(server.WaitForHeld(1));
    auto quick = WebRequest::Get(server.Url("/status/200"));
    ASSERT_TRUE(Settle(quick));
    EXPECT_TRUE(quick.IsResolved());
    EXPECT_TRUE(held.IsPending());
    Frames(10);
    EXPECT_TRUE(held.IsPending());

    server.Release();
    ASSERT_TRUE(Settle(held));
    ASSERT_TRUE(held.IsResolved());
    EXPECT_EQ(held.value().text, "released");
}

TEST_F(WebRequestTest, FailuresAreToldApartByKind) {
    LocalHttpServer server;
    RawListener refusing(false);
    refusing.Close();
    RawListener closing(true);
    struct Case {
        const char* name;
        Promise<WebResponse> request;
        WebErrorKind kind;
    };
    // The requests all start while this array is built and run side by side; the loop below only
    // collects them. The time-out row connects without trouble and then waits longer than 0.2 s
    // for its reply. The two dropped rows differ in how far the reply got: four bytes of the body,
    // or nothing at all.
    Case cases[] = {
        {"refused", WebRequest::Get(refusing.Url()), WebErrorKind::Network},
        {"bad address", WebRequest::Get("http://[::1"), WebErrorKind::Network},
        {"not http", WebRequest::Get("file:///etc/hostname"), WebErrorKind::Network},
        {"time-out", WebRequest::Get(server.Url("/held"), {.connectTimeout = 1, .timeout = 0.2}),
         WebErrorKind::Timeout},
        {"cut off in the reply", WebRequest::Get(server.Url("/drop")), WebErrorKind::ConnectionDropped},
        {"closed before any reply", WebRequest::Get(closing.Url()), WebErrorKind::ConnectionDropped},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(Settle(c.request)) << c.name;
        ASSERT_TRUE(c.request.IsRejected()) << c.name;
        // ErrorOf() may give null, so this is asserted before the kind is read.
        ASSERT_NE(ErrorOf(c.request), nullptr) << c.name;
        EXPECT_EQ(ErrorOf(c.request)->kind(), c.kind) << c.name << ": " << c.request.error().message();
    }
    server.Release();
}

TEST_F(WebRequestTest, CancelAllRejectsAtOnceAndALateReplyChangesNothing) {
    LocalHttpServer server;
    auto first = WebRequest::Get(server.Url("/held"));
    auto second = WebRequest::Get(server.Url("/held"));
    // Both requests must be in flight, so that cancelling meets running transfers and not just
    // queued ones.
    ASSERT_TRUE(server.WaitForHeld(2));
    std::vector<int> order;
    first.Catch([&](const Error&) { order.push_back(1); });
    second.Catch([&](const Error&) { order.push_back(2); });

    // No frame is stepped between this call and the checks, so the rejections and their callbacks
    // have to run inside it, in the order the requests were made.
    WebRequest::CancelAll();
    ASSERT_TRUE(first.IsRejected());
    ASSERT_TRUE(second.IsRejected());
    EXPECT_EQ(ErrorOf(first)->kind(), WebErrorKind::Cancelled);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(WebRequest::PendingCount(), 0u);

    server.Release();
    // Waiting for this request also steps the frames in which the late replies to the cancelled
    // two could arrive; `first` must still be rejected afterwards.
    auto after = WebRequest::Get(server.Url("/status/200"));
    ASSERT_TRUE(Settle(after));
    EXPECT_TRUE(after.IsResolved()) << "the worker goes on after a cancel";
    EXPECT_TRUE(first.IsRejected());
}

TEST_F(WebRequestTest, AWorldResetDropsWhatTheOldWorldAskedFor) {
    LocalHttpServer server;
    auto request = WebRequest::Get(server.Url("/held"));
    ASSERT_TRUE(server.WaitForHeld(1));
    // Unlike CancelAll(), a reset does not settle the promise: it leaves the pending count at once
    // and stays pending for good, so its callbacks never run.
    World::Reset();
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
    server.Release();
    // Frames are stepped before and after a real pause, so a reply gets the time to come in and
    // then the chance to be delivered, wrongly, into the new world.
    Frames(30);
    std::this_thread::sleep_for(50ms);
    Frames(30);
    EXPECT_TRUE(request.IsPending()) << "nothing is delivered into the new world";
}

TEST_F(WebRequestTest, ShutdownStopsTheWorkerAndALaterRequestStartsItAgain) {
    LocalHttpServer server;
    auto held = WebRequest::Get(server.Url("/held"));
    ASSERT_TRUE(server.WaitForHeld(1));
    // The server is still holding its reply here, so Shutdown() has to break off the transfer and
    // reject the promise without waiting for an answer.
    WebRequest::Shutdown();
    EXPECT_TRUE(held.IsRejected());
    server.Release();

    auto again = WebRequest::Get(server.Url("/status/200"));
    ASSERT_TRUE(Settle(again));
    EXPECT_TRUE(again.IsResolved());
}

}  // namespace
}  // namespace engine
