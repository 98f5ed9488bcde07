#include "platform/web/web_request.h"

#include <utility>

namespace drav {

void WebRequest::OnComplete(Callback callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

void WebRequest::Finish(long responseCode, std::string error, std::string text) {
    responseCode_ = responseCode;
    error_ = std::move(error);
    text_ = std::move(text);
    done_ = true;
}

void WebRequest::RunCallbacks() {
    // Taken out first: a callback may add another one, which then runs at once.
    std::vector<Callback> callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (Callback& callback : callbacks) callback(*this);
}

}  // namespace drav
