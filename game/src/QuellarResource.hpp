#pragma once
// Hands the two embedded skeleton data sets to their factories at start-up.
// They are parsed on a worker; nothing waits for them and no screen uses them.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class QuellarResource {
public:
    // One skeleton data set, filled in when its background parse completes.
    struct Factory {
        std::string source;  // relative path of the data set
        bool parsed = false;
        bool failed = false;
        nlohmann::json data;
    };

    static constexpr const char* ResourcesData = "embedded/ResourcesData.json";
    static constexpr const char* ResourcesData2 = "embedded/ResourcesData2.json";

    // Starts both parses.
    QuellarResource();

    static inline std::shared_ptr<Factory> factory;
    static inline std::shared_ptr<Factory> factory2;

private:
    static std::shared_ptr<Factory> parse(const std::string& relative);
};
