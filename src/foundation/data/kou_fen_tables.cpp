/*
 * Looks up texts, points and audio in the yard and road tables, and fills those tables with blank
 * entries for authoring. Every getter goes through one linear search, `firstOr`, and differs only
 * in the list, the member it picks and the fallback. The Create methods append to the same public
 * lists that the getters and `SpokenLines` read, so a blank entry added behind an authored one
 * with the same key is never found by a look-up, yet it still shows up in `SpokenLines`.
 */
#include "foundation/data/kou_fen_tables.h"

namespace vesk {

namespace {
// `Value` is deduced from the fallback, so the fallback must already have the getter's return
// type: `std::string()`, not "". The result is a copy and stays valid when the list changes later.
template <class List, class Key, class Value, class Field>
Value firstOr(const List& list, Key key, Value fallback, Field field) {
    for (const auto& entry : list) {
        // Decided at compile time for each list: entries with a `lesson` member are matched by it,
        // the others by `type`. The branch not taken is never instantiated, so an entry needs only
        // one of the two members.
        if constexpr (requires { entry.lesson; }) {
            if (entry.lesson == key) return entry.*field;
        } else {
            if (entry.type == key) return entry.*field;
        }
    }
    return fallback;
}

// Both ends are inclusive: 205 to 209 gives 5 entries, 250 to 265 gives 16.
constexpr int kFirstYardAnnounced = 205, kLastYardAnnounced = 209;
constexpr int kFirstRoadAnnounced = 250, kLastRoadAnnounced = 265;
}  // namespace

std::string K2ExamTextAudio::GetText(C1C2KouFen type) const {
    return firstOr(koufenData, type, std::string(), &KouFenItem::text);
}
std::int32_t K2ExamTextAudio::GetPoint(C1C2KouFen type) const {
    return firstOr(koufenData, type, 0, &KouFenItem::points);
}
AssetRef K2ExamTextAudio::GetAudio(C1C2KouFen type) const {
    return firstOr(koufenData, type, AssetRef{}, &KouFenItem::audio);
}
AssetRef K2ExamTextAudio::GetAudio(C1C2Tip type) const {
    return firstOr(tipData, type, AssetRef{}, &TipItem::audio);
}
AssetRef K2ExamTextAudio::GetGoAudio(LessonType lesson) const {
    return firstOr(goData, lesson, AssetRef{}, &GoStartFinishTextAudio::goAudio);
}
AssetRef K2ExamTextAudio::GetStartAudio(LessonType lesson) const {
    return firstOr(goData, lesson, AssetRef{}, &GoStartFinishTextAudio::startAudio);
}
AssetRef K2ExamTextAudio::GetFinishAudio(LessonType lesson) const {
    return firstOr(goData, lesson, AssetRef{}, &GoStartFinishTextAudio::finishAudio);
}

// Nothing is filtered: entries without audio add an empty reference and repeated lines stay. With
// the blank entries of both Create methods and no tips the list has 47 + 5 * 3 + 1 = 63 elements.
std::vector<AssetRef> K2ExamTextAudio::SpokenLines() const {
    std::vector<AssetRef> lines;
    for (const auto& item : koufenData) lines.push_back(item.audio);
    for (const auto& tip : tipData) lines.push_back(tip.audio);
    for (const auto& g : goData) lines.insert(lines.end(), {g.goAudio, g.startAudio, g.finishAudio});
    lines.push_back(c2PodaoPassDirectly.audio);
    return lines;
}

void K2ExamTextAudio::CreateKouFenData() {
    for (int code = 0; code < kYardKouFenCount; ++code)
        koufenData.push_back({static_cast<C1C2KouFen>(code), {}, {}, 0});
}

void K2ExamTextAudio::CreateGoData() {
    // Only the lesson is set; texts and audio keep their empty defaults.
    for (int lesson = kFirstYardAnnounced; lesson <= kLastYardAnnounced; ++lesson) {
        GoStartFinishTextAudio entry;
        entry.lesson = static_cast<LessonType>(lesson);
        goData.push_back(std::move(entry));
    }
}

std::string K3ExamTextAudio::GetKouFenText(K3KouFen type) const {
    return firstOr(koufenData, type, std::string(), &K3KouFenItem::text);
}
std::int32_t K3ExamTextAudio::GetPoint(K3KouFen type) const {
    return firstOr(koufenData, type, 0, &K3KouFenItem::points);
}
AssetRef K3ExamTextAudio::GetAudioClip(K3KouFen type) const {
    return firstOr(koufenData, type, AssetRef{}, &K3KouFenItem::audio);
}
AssetRef K3ExamTextAudio::GetStartAudio(LessonType lesson) const {
    return firstOr(goData, lesson, AssetRef{}, &K3StartFinishTextAudio::startAudio);
}
AssetRef K3ExamTextAudio::GetFinishAudio(LessonType lesson) const {
    return firstOr(goData, lesson, AssetRef{}, &K3StartFinishTextAudio::finishAudio);
}

std::vector<AssetRef> K3ExamTextAudio::SpokenLines() const {
    std::vector<AssetRef> lines;
    for (const auto& item : koufenData) lines.push_back(item.audio);
    for (const auto& g : goData) lines.insert(lines.end(), {g.startAudio, g.finishAudio});
    return lines;
}

void K3ExamTextAudio::CreateKouFenData() {
    // Counts the entries already there, because the loop appends to them.
    koufenData.reserve(koufenData.size() + kRoadKouFenCount);
    for (int code = 0; code < kRoadKouFenCount; ++code) koufenData.push_back({static_cast<K3KouFen>(code), {}, {}, 0});
}

void K3ExamTextAudio::CreateGoData() {
    for (int lesson = kFirstRoadAnnounced; lesson <= kLastRoadAnnounced; ++lesson) {
        K3StartFinishTextAudio entry;
        entry.lesson = static_cast<LessonType>(lesson);
        goData.push_back(std::move(entry));
    }
}

}  // namespace vesk
