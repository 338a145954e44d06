#pragma once
/// A task the learner may choose in the task picker, such as an exit of the roundabout.

#include <string>

namespace vesk {

struct TaskItem {
    int id = -1;       ///< its place in the list offered
    std::string task;  ///< short name
    std::string desc;  ///< what it asks
};

}  // namespace vesk
