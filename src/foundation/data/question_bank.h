/*
 * Plain records for theory questions, the bank that holds them and a learner's state for one
 * question. `Default` gives a new question its authoring values, while plain construction leaves
 * it without answers.
 */
#pragma once
/// The theory question bank and a learner's answer to one question.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/asset_ref.h"

namespace vesk::data {

enum class QuestionTypes : std::uint8_t { SingleChoice = 0, MultipleChoice = 1, TrueOrFalse = 2 };
enum class AnswerStatus : std::uint8_t { Wrong = 0, Right = 1, UnAnswered = 2 };

struct K1K4DataItem {
    // Applied only by `Default()`; an item constructed plainly has difficulty 0 and error rate 0.
    static constexpr std::int32_t kDefaultDifficulty = 3;
    static constexpr float kDefaultErrorRate = 0.5f;

    std::int32_t id = 0;
    std::string question;
    std::vector<AssetRef> images;
    std::string choiceA, choiceB, choiceC, choiceD;
    // A list, so a question can have more than one answer.
    std::vector<std::int32_t> answers;
    std::string explanation;
    QuestionTypes questionType = QuestionTypes::SingleChoice;
    std::int32_t difficulty = 0;
    float errorRate = 0;

    /// A new single-choice question: answer 0, difficulty 3, error rate one half.
    static K1K4DataItem Default() {
        K1K4DataItem item;
        item.answers = {0};
        item.difficulty = kDefaultDifficulty;
        item.errorRate = kDefaultErrorRate;
        return item;
    }
};

struct K1K4Data {
    std::vector<K1K4DataItem> data;
    // Below 0, the id that a new item starts with.
    std::int32_t maxId = -1;
    std::int32_t version = 0;
};

struct QuestionStatus {
    // The initialiser matters: `UnAnswered` is 2, so a zeroed status would read as `Wrong`.
    AnswerStatus answerStatus = AnswerStatus::UnAnswered;
    bool isFavorite = false;

    static QuestionStatus Default() { return {}; }
};

}  // namespace vesk::data
