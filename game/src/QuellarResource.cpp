/*
 * Starts two background JSON loads and publishes each through a shared static factory. parse hands
 * back an unfilled factory at once; the worker reads and parses into a separate Result, and the
 * completion callback moves the outcome across. Until then parsed and failed are both false.
 */
#include "QuellarResource.hpp"

#include <cstdio>

#include "engine/Application.hpp"

QuellarResource::QuellarResource() {
    // A second construction replaces both factories; holders of the old pointers keep the old
    // objects.
    factory = parse(ResourcesData);
    factory2 = parse(ResourcesData2);
}

std::shared_ptr<QuellarResource::Factory> QuellarResource::parse(const std::string& relative) {
    auto f = std::make_shared<Factory>();
    f->source = relative;
    engine::Application* app = engine::Application::current();
    // Without an application there are no workers, so this factory stays neither parsed nor
    // failed.
    if (!app) return f;
    struct Result {
        bool ok = false;
        std::string error;
        nlohmann::json data;
    };
    auto result = std::make_shared<Result>();
    const std::string path = app->files().resolve(relative);
    // Weak, so a pending parse does not keep a replaced factory alive; its result is then dropped.
    std::weak_ptr<Factory> weak = f;
    app->workers().run(
        [result, path] {
            engine::LoadResult r = engine::readFile(path);
            if (!r.ok) {
                result->error = r.error;
                return;
            }
            // The final false turns parse exceptions off: malformed text gives a discarded value,
            // which the next line turns into a failure.
            result->data = nlohmann::json::parse(r.bytes.begin(), r.bytes.end(), nullptr, false);
            result->ok = !result->data.is_discarded();
            if (!result->ok) result->error = path + ": does not parse";
        },
        // The factory's own listener: it records the result and nothing else.
        [result, weak] {
            auto f = weak.lock();
            if (!f) return;
            if (result->ok) {
                f->data = std::move(result->data);
                f->parsed = true;
            } else {
                f->failed = true;
                std::fprintf(stderr, "QuellarResource: %s\n", result->error.c_str());
            }
        });
    return f;
}
