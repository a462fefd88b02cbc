#pragma once
// The whole generation: every family adds independent jobs; jobs run on a pool of threads; contact
// sheets and the manifest follow once every job is done.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Output.h"

namespace artgen {

struct Job {
    std::string family;
    std::string name;  // for error messages
    std::function<void(Output&)> run;
};

using JobList = std::vector<Job>;

struct Options {
    std::filesystem::path outDir;
    unsigned threads = 0;               // 0: one per hardware thread
    std::vector<std::string> families;  // empty: every family
    bool sheets = true;
    bool content = false;               // the downloadable content instead of the game's assets
};

// Families, each in its own source file. Each appends its jobs in a fixed order.
void AddNailJobs(JobList& jobs);
void AddHandJobs(JobList& jobs);
void AddBackgroundJobs(JobList& jobs);
void AddStickerJobs(JobList& jobs);
void AddJewelleryJobs(JobList& jobs);
void AddUiJobs(JobList& jobs);
void AddSoundJobs(JobList& jobs);
void AddIconJobs(JobList& jobs);

// The program icon's sizes in pixels ("Icons/48" …), the hicolor theme's from 48 to 512.
inline constexpr int ICON_SIZES[] = {48, 64, 128, 256, 512};
// The downloadable content, drawn for the content bundles and never shipped with the game: the
// folders pattern/, tatto/, bg/ and stencil/ hold the pictures by their bundle sprite names.
void AddContentNailJobs(JobList& jobs);
void AddContentBackgroundJobs(JobList& jobs);
void AddContentTattooJobs(JobList& jobs);

JobList AllJobs();
JobList ContentJobs();
std::vector<std::string> FamilyNames(const JobList& jobs);

// Returns false (after logging why) when a family name is unknown or any job failed.
bool Generate(const Options& options);

// Contact sheets of the picture families written so far, into <root>/sheets/<family>.png.
void WriteSheets(const Output& output, unsigned threads);

}  // namespace artgen
