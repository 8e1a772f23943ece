#pragma once
// Web requests: asynchronous HTTP GETs and form posts on libcurl.
//
// - Main thread only. Transfers run on one worker thread, so the caller never blocks;
//   every promise settles on the main thread, through MainThreadDispatcher (the Player
//   runs it once a frame), never before the call that made it returns.
// - Any HTTP reply resolves the promise, whatever its status: the caller reads
//   WebResponse::status. Only a transfer that failed rejects it, with a WebRequestError
//   whose kind tells a network failure, a time-out and a dropped connection apart.
// - Nothing here logs a URL's query, a form or a reply: they may carry player ids.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/Error.h"
#include "engine/runtime/Promise.h"

namespace engine {

// The fields of a form post, sent in the order they were added.
class WebForm {
public:
    WebForm& Add(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // The application/x-www-form-urlencoded body: name=value pairs joined by '&'.
    std::string Encode() const;
    // Letters, digits and "-._~" stay, a space becomes '+', every other byte %XX.
    static std::string Escape(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

struct WebResponse {
    long status = 0;   // the HTTP status
    std::string text;  // the body as received
    bool IsSuccess() const { return status >= 200 && status < 300; }
};

enum class WebErrorKind {
    Network,            // no connection: refused, unreachable, unknown host, bad address
    Timeout,            // the connect or the total time-out ran out
    ConnectionDropped,  // the connection closed before the reply was complete
    Cancelled,          // CancelAll (shutdown)
};
const char* ToString(WebErrorKind kind);

// Why a transfer failed; Catch<WebRequestError> reads the kind.
class WebRequestError : public ErrorBase {
public:
    WebRequestError(WebErrorKind kind, std::string detail) : kind_(kind), detail_(std::move(detail)) {}
    WebErrorKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }
    std::string message() const override;  // "time-out: <detail>"

private:
    WebErrorKind kind_;
    std::string detail_;
};

// Time-outs in seconds; a value that is not above 0 takes the default, so no request waits forever.
struct WebRequestOptions {
    static constexpr double defaultConnectTimeout = 3;
    static constexpr double defaultTimeout = 10;
    double connectTimeout = defaultConnectTimeout;  // to open the connection
    double timeout = defaultTimeout;                // for the whole transfer, connecting included
};

class WebRequest {
public:
    static Promise<WebResponse> Get(std::string url, WebRequestOptions options = {});
    static Promise<WebResponse> PostForm(std::string url, const WebForm& form,
                                         WebRequestOptions options = {});

    // Aborts every transfer and rejects its promise with Cancelled, at once (shutdown).
    static void CancelAll();
    // CancelAll, then stops the worker thread; a later request starts it again.
    static void Shutdown();
    // Requests whose promise has not settled yet.
    static size_t PendingCount();
};

}  // namespace engine
