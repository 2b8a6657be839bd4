/*
 * Registers the tutorial's dump section, which reads the tutorial manager and the help book afresh
 * on each dump and changes neither.
 */
#include "tutorial/tutorial_dump.h"

#include "engine/core/state_dump.h"
#include "tutorial/tutorial_book.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly {

void RegisterTutorialDump() {
  engine::StateDump::Register("tutorial", [](engine::World& w) {
    TutorialManager1* tutor = TutorialManager1::Instance(w);
    // Without a manager the whole section is null, the help book's part included.
    if (!tutor) return nlohmann::json(nullptr);
    // ShownSlide gives -1 for no slide, which the dump writes as null; slide 0 is a real slide,
    // hence the test for >= 0.
    const int slide = tutor->ShownSlide();
    const TutorialManager* book = w.FindFirst<TutorialManager>(true);
    return nlohmann::json{{"running", tutor->ScriptRunning()},
                          {"step", tutor->Step()},
                          {"slide", slide >= 0 ? nlohmann::json(slide) : nlohmann::json(nullptr)},
                          {"waitingFor", tutor->ScriptRunning() ? nlohmann::json(tutor->WaitingFor()) : nlohmann::json(nullptr)},
                          {"skipped", tutor->Skipped()},
                          {"fixedCourse", tutor->TutorStarted},
                          {"helpBook", book ? nlohmann::json{{"shown", book->Shown()}, {"page", book->Counter()}}
                                            : nlohmann::json(nullptr)}};
  });
}

}  // namespace wrenchly
