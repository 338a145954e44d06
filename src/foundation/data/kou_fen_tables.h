#pragma once
/// What each fault means to the learner: the reason shown in the result list, the points it costs and the line the
/// examiner speaks, one table for the yard test and one for the road test, together with the spoken go, start and
/// finish announcements of each item and the yard's tips. A look-up takes the first entry for its key, even an empty
/// one; without an entry a code costs nothing and says nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/asset_ref.h"
#include "foundation/data/kou_fen.h"
#include "foundation/data/lesson_type.h"

namespace vesk {

/// Points off for a fault that fails the test at once.
inline constexpr std::int32_t kFailingPoints = 100;
/// The score a run must keep to pass.
inline constexpr std::int32_t kPassMark = 80;

class K2ExamTextAudio {
public:
    struct TipItem {
        C1C2Tip type = C1C2Tip::C2PodaoPassDirectly;
        std::string text;
        AssetRef audio;
    };
    struct KouFenItem {
        C1C2KouFen type = C1C2KouFen::Invalid;
        std::string text;  ///< the reason in the deduction list
        AssetRef audio;
        std::int32_t points = 0;
    };
    struct GoStartFinishTextAudio {
        LessonType lesson = LessonType::Invalid;
        std::string goText;
        AssetRef goAudio;
        std::string startText;
        AssetRef startAudio;
        std::string finishText;
        AssetRef finishAudio;
    };
    /// Said when an automatic car simply drives through the slope of the whole yard test.
    struct C2PodaoPassDirectly {
        std::string text;
        AssetRef audio;
    };

    std::vector<TipItem> tipData;
    std::vector<KouFenItem> koufenData;
    std::vector<GoStartFinishTextAudio> goData;
    C2PodaoPassDirectly c2PodaoPassDirectly;

    std::string GetText(C1C2KouFen type) const;
    std::int32_t GetPoint(C1C2KouFen type) const;
    AssetRef GetAudio(C1C2KouFen type) const;
    AssetRef GetAudio(C1C2Tip type) const;
    AssetRef GetGoAudio(LessonType lesson) const;
    AssetRef GetStartAudio(LessonType lesson) const;
    AssetRef GetFinishAudio(LessonType lesson) const;
    /// Every line the table speaks: the deductions first, then the tips and the announcements.
    std::vector<AssetRef> SpokenLines() const;

    /// Appends an empty entry for each of the 47 codes, for authoring.
    void CreateKouFenData();
    /// Appends empty announcements for the lessons 205 to 209, for authoring.
    void CreateGoData();
};

class K3ExamTextAudio {
public:
    struct K3KouFenItem {
        K3KouFen type = K3KouFen::Invalid;
        std::string text;
        AssetRef audio;
        /// Only decides whether the fault is recorded; the examiner says how much it costs.
        std::int32_t points = 0;
    };
    struct K3StartFinishTextAudio {
        LessonType lesson = LessonType::Invalid;
        std::string startText;
        AssetRef startAudio;
        std::string finishText;
        AssetRef finishAudio;
    };

    std::vector<K3KouFenItem> koufenData;
    std::vector<K3StartFinishTextAudio> goData;

    std::string GetKouFenText(K3KouFen type) const;
    std::int32_t GetPoint(K3KouFen type) const;
    AssetRef GetAudioClip(K3KouFen type) const;
    AssetRef GetStartAudio(LessonType lesson) const;
    AssetRef GetFinishAudio(LessonType lesson) const;
    /// Every line the table speaks: the deductions first, then the announcements.
    std::vector<AssetRef> SpokenLines() const;

    /// Appends an empty entry for each of the 84 codes, for authoring.
    void CreateKouFenData();
    /// Appends empty announcements for the lessons 250 to 265, for authoring.
    void CreateGoData();
};

}  // namespace vesk
