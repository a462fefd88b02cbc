/*
 * Collects the drawing and sound jobs, runs the chosen ones on a pool of threads and finishes the
 * output folder. Generate checks the options, reads the previous manifest, runs the jobs against
 * one shared Output, then writes sheets and manifest and deletes files that are no longer made.
 * Those last steps run only when no job failed, and their order matters, since the clean-up
 * compares the old manifest with what this run wrote.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <set>
#include <thread>

#include "Draw.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <nlohmann/json.hpp>

namespace artgen {

JobList AllJobs() {
    JobList jobs;
    AddNailJobs(jobs);
    AddHandJobs(jobs);
    AddBackgroundJobs(jobs);
    AddStickerJobs(jobs);
    AddJewelleryJobs(jobs);
    AddUiJobs(jobs);
    AddSoundJobs(jobs);
    AddIconJobs(jobs);
    return jobs;
}

JobList ContentJobs() {
    JobList jobs;
    AddContentNailJobs(jobs);
    AddContentBackgroundJobs(jobs);
    AddContentTattooJobs(jobs);
    return jobs;
}

// Keeps the order of first appearance, so the list of known families in the error message follows
// the job order.
std::vector<std::string> FamilyNames(const JobList& jobs) {
    std::vector<std::string> names;
    for (const Job& job : jobs) {
        if (std::find(names.begin(), names.end(), job.family) == names.end()) names.push_back(job.family);
    }
    return names;
}

namespace {

unsigned ThreadCount(unsigned wanted, std::size_t work) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    unsigned n = wanted != 0 ? wanted : std::max(1u, std::thread::hardware_concurrency());
    // More threads than tasks would idle: 16 wanted for 3 tasks gives 3. An empty list still
    // counts as one.
    return static_cast<unsigned>(std::min<std::size_t>(n, std::max<std::size_t>(work, 1)));
}

// Runs every task; returns the messages of those that threw, in task order.
std::vector<std::string> RunAll(const std::vector<std::function<void()>>& tasks, const std::vector<std::string>& names,
                                unsigned threads) {
    // One slot per task. A thread writes only the slots of the indices it claimed, so no lock is
    // needed and the messages keep task order.
    std::vector<std::string> failures(tasks.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one thread, and a thread that finishes
        // early simply takes the next.
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            try {
                tasks[i]();
            } catch (const std::exception& e) {
                // A failed task does not stop the others. Tasks must throw types derived from
                // std::exception, as nothing else is caught here.
                failures[i] = names[i] + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (unsigned t = 1; t < ThreadCount(threads, tasks.size()); ++t) pool.emplace_back(worker);
    worker();
    // The slots may be read only after the joins.
    for (std::thread& t : pool) t.join();
    std::vector<std::string> messages;
    for (std::string& f : failures) {
        if (!f.empty()) messages.push_back(std::move(f));
    }
    return messages;
}

// The files (path, family) the manifest already in `folder` lists; none when there is no readable one.
std::vector<std::pair<std::string, std::string>> ListedBefore(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> listed;
    const auto text = engine::ReadTextFile(folder / "manifest.json");
    if (!text) return listed;
    // With exceptions turned off, broken JSON yields a discarded value, which fails the is_object
    // test and so counts as no manifest.
    const auto manifest = nlohmann::json::parse(*text, nullptr, false);
    if (!manifest.is_object() || !manifest.contains("files") || !manifest["files"].is_array()) return listed;
    for (const auto& f : manifest["files"]) {
        // A missing key falls back to null, which is not a string, so incomplete entries are
        // skipped.
        if (f.is_object() && f.value("path", nlohmann::json()).is_string() && f.value("family", nlohmann::json()).is_string())
            listed.emplace_back(f["path"].get<std::string>(), f["family"].get<std::string>());
    }
    return listed;
}

// What an earlier run wrote for the families made now and this run no longer writes (a picture
// now stored in another format, a sound now Ogg) is removed, so the folder, and everything packed
// from it, holds only what the manifest lists. Files the generator never listed are left alone.
void RemoveLeftovers(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& before,
                     const Output& output, const std::vector<std::string>& families) {
    std::set<std::string> written;
    for (const OutputFile& f : output.Files()) written.insert(f.path);
    int removed = 0;
    for (const auto& [path, family] : before) {
        // Joined to the folder, an empty path would name the folder itself, and an absolute one or
        // one with ".." could lead out of it, so none of these is removed.
        if (written.count(path) || path.empty() || path.front() == '/' || path.find("..") != std::string::npos) continue;
        // In a run limited to some families, the files of the others were not made now and must
        // stay.
        if (!families.empty() && std::find(families.begin(), families.end(), family) == families.end()) continue;
        std::error_code error;
        // This overload reports trouble through error instead of throwing, and only files really
        // removed are counted.
        removed += std::filesystem::remove(folder / path, error) ? 1 : 0;
    }
    if (removed > 0) engine::Log("artgen: removed {} files an earlier run made that are no longer made", removed);
}

}  // namespace

bool Generate(const Options& options) {
    JobList jobs = options.content ? ContentJobs() : AllJobs();
    const std::vector<std::string> known = FamilyNames(jobs);
    // Names are checked against the chosen job list before anything is created, so a content
    // family is unknown in a normal run.
    for (const std::string& wanted : options.families) {
        if (std::find(known.begin(), known.end(), wanted) == known.end()) {
            std::string list;
            for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
            engine::LogError("artgen: unknown family \"{}\" (known: {})", wanted, list);
            return false;
        }
    }
    if (options.outDir.empty()) {
        engine::LogError("artgen: no output folder given");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
        engine::LogError("artgen: cannot create {}: {}", options.outDir.string(), error.message());
        return false;
    }

    // Must come before WriteManifest, or the list of earlier files would be lost.
    const auto before = ListedBefore(options.outDir);
    // Font set-up is not thread-safe on first use; do it once here.
    WarmUpFonts();

    Output output(options.outDir);
    std::vector<std::function<void()>> tasks;
    std::vector<std::string> names;
    for (const Job& job : jobs) {
        if (!options.families.empty() &&
            std::find(options.families.begin(), options.families.end(), job.family) == options.families.end()) {
            continue;
        }
        // Holds a reference into jobs, which therefore must not change or go away until RunAll
        // returns.
        tasks.push_back([&output, &job] { job.run(output); });
        // Kept in step with tasks, since RunAll looks up the name by task index.
        names.push_back(job.family + "/" + job.name);
    }
    const std::vector<std::string> failures = RunAll(tasks, names, options.threads);
    for (const std::string& f : failures) engine::LogError("artgen: {}", f);
    // Leaves before the manifest and clean-up, so a failed run deletes nothing.
    if (!failures.empty()) return false;

    try {
        if (options.sheets) WriteSheets(output, options.threads);
        output.WriteManifest();
        // Comes last, so if writing the sheets or manifest throws, the older files are still
        // there.
        RemoveLeftovers(options.outDir, before, output, options.families);
    } catch (const std::exception& e) {
        engine::LogError("artgen: {}", e.what());
        return false;
    }
    engine::Log("artgen: wrote {} files into {}", output.Files().size(), options.outDir.string());
    return true;
}

}  // namespace artgen
