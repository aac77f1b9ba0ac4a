#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

// What a component asks of its object is defined with the object (GameObject.cpp), its delayed
// calls and routines with the scheduler (Scheduler.cpp): both include this header, so this file
// includes neither of theirs.
namespace engine {

void Component::DescribeFields(nlohmann::json&) const {}

}  // namespace engine
