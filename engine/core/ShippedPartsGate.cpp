/*
 * Sends each readiness question to the answer set through SetAnswers if there is one, else to the
 * platform's, deciding separately for each question; ShowWaiting goes to the platform either way.
 */
#include "engine/core/ShippedParts.h"
#include "engine/core/ShippedPartsAnswers.h"

#include <utility>

namespace engine::shipped_parts {
namespace {

struct Answers {
    std::function<bool(std::string_view)> readyFor;
    std::function<bool()> allHere;
};

// Built on first use, with both answers empty.
Answers& Override() {
    static Answers answers;
    return answers;
}

}  // namespace

bool ReadyFor(std::string_view scene) { return Override().readyFor ? Override().readyFor(scene) : PlatformReadyFor(scene); }

bool AllHere() { return Override().allHere ? Override().allHere() : PlatformAllHere(); }

void ShowWaiting(bool waiting) { PlatformShowWaiting(waiting); }

void SetAnswers(std::function<bool(std::string_view)> readyFor, std::function<bool()> allHere) {
    Override() = {std::move(readyFor), std::move(allHere)};
}

}  // namespace engine::shipped_parts
