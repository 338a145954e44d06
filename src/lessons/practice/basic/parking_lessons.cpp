/*
 * Registers the six parking lessons in the launcher's table.
 */
#include "lessons/practice/basic/parking_lessons.h"

#include "lessons/framework/launcher/lesson_table.h"

namespace vesk {

void addBasicParkingLessons() {
    // Class and key must name the same lesson, since the class fixes its type, and so its bay, by
    // template argument.
    LessonTable::Add<BackParkingRight>(LessonType::BackParkingRight);
    LessonTable::Add<BackParkingLeft>(LessonType::BackParkingLeft);
    LessonTable::Add<SideParkingRight>(LessonType::SideParkingRight);
    LessonTable::Add<SideParkingLeft>(LessonType::SideParkingLeft);
    LessonTable::Add<Xie60ParkingRight>(LessonType::Xie60ParkingRight);
    LessonTable::Add<Xie60ParkingLeft>(LessonType::Xie60ParkingLeft);
}

}  // namespace vesk
