#pragma once
// Conversion from JSON that tells the store when a document is too deep to trust.
#include "engine/Store.hpp"

namespace engine::store::detail {

// False when the document nests deeper than the store accepts.
bool valueFromJson(const nlohmann::ordered_json& j, Value& out);

}  // namespace engine::store::detail
