/*
 * Resume installs RecordAllocation as the counter's hook, which writes raw stack addresses into a
 * global array; Pause removes it. Print pauses first, because its own maps and strings allocate,
 * then groups equal stacks and only then turns addresses into names, the slow part. The array and
 * its count belong to the file, not to the object, so a second trace alive at the same time would
 * reset and share the first one's records.
 */
#include "bench/alloc_trace.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"

namespace bench {
namespace {

// Includes the frames of the hook and operator new, so fewer than 24 are left for the code of
// interest.
constexpr int kDepth = 24;
constexpr size_t kRecords = 4096;

struct Record {
    pid_t thread = 0;
    std::size_t size = 0;
    int depth = 0;
    // Only the first `depth` entries belong to this record; later ones may be left from an earlier
    // trace.
    std::array<void*, kDepth> frames{};
};

std::array<Record, kRecords> records;
std::atomic<size_t> recorded{0};  // may pass kRecords: those past it are counted, not kept
// Stops recursion: an allocation made inside the hook would enter it again. One flag per thread,
// so other threads go on recording meanwhile.
thread_local bool inHook = false;

void RecordAllocation(std::size_t size) {
    if (inHook) return;
    inHook = true;
    // The atomic add hands each allocation its own slot, so threads fill records without a lock.
    const size_t index = recorded.fetch_add(1, std::memory_order_relaxed);
    if (index < kRecords) {
        auto& record = records[index];
        record.thread = ::gettid();
        record.size = size;
        record.depth = ::backtrace(record.frames.data(), kDepth);
    }
    inHook = false;
}

// "function at file:line" of an address, through addr2line on its module, inlined callers
// included.
std::string Describe(void* address) {
    Dl_info info{};
    // No loaded module holds the address, so there is nothing to ask addr2line about.
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
    // A return address points past its call: look up the call itself.
    const auto offset =
        reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    // The offset is relative to the module's base: a base of 0x1000 and a return address of 0x5010
    // give the text 0x400f.
    std::array<char, 32> hex{};
    std::snprintf(hex.data(), hex.size(), "%#jx", static_cast<uintmax_t>(offset));
    const std::string command =
        "addr2line -f -C -i -p -e '" + std::string(info.dli_fname) + "' " + hex.data();
    std::string text;
    // Starts one addr2line process per address, which is why names are looked up in Print and not
    // while recording.
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 512> line{};
        while (std::fgets(line.data(), static_cast<int>(line.size()), pipe) != nullptr)
            text += line.data();
        ::pclose(pipe);
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Without any output, such as when addr2line is not installed, the module's path is still a
    // hint.
    return text.empty() ? info.dli_fname : text;
}

}  // namespace

AllocationTrace::AllocationTrace() {
    // The first backtrace loads the unwinder, which allocates: not inside the hook.
    std::array<void*, kDepth> warm{};
    ::backtrace(warm.data(), kDepth);
    // Forgets earlier traces: old records stay in the array, but Print reads only as many as were
    // counted since.
    recorded = 0;
}

AllocationTrace::~AllocationTrace() {
    Pause();
}

void AllocationTrace::Pause() {
    SetAllocationHook(nullptr);
}

void AllocationTrace::Resume() {
    SetAllocationHook(&RecordAllocation);
}

void AllocationTrace::Print(std::FILE* out) {
    Pause();
    const size_t total = recorded.load();
    // With 5000 allocations counted, 4096 have a record to read.
    const size_t kept = std::min(total, kRecords);
    // Alike stacks together (each starts with the hook's own frames and operator new).
    struct Group {
        size_t count = 0, bytes = 0;
        std::vector<pid_t> threads;
    };
    // Keyed by the whole recorded stack, so two allocations fall together only when each return
    // address matches.
    std::map<std::vector<void*>, Group> groups;
    for (size_t i = 0; i < kept; ++i) {
        const auto& record = records[i];
        Group& group = groups[{record.frames.begin(), record.frames.begin() + record.depth}];
        ++group.count;
        group.bytes += record.size;
        if (std::find(group.threads.begin(), group.threads.end(), record.thread) ==
            group.threads.end())
            group.threads.push_back(record.thread);
    }
    // Pointers to the map's entries avoid copying the stacks; they stay valid because the map no
    // longer changes.
    std::vector<const std::pair<const std::vector<void*>, Group>*> order;
    for (const auto& entry : groups) order.push_back(&entry);
    std::sort(order.begin(), order.end(),
              [](auto* a, auto* b) { return a->second.count > b->second.count; });
    // On Linux the main thread's id equals the process id, so it can be recognised in the thread
    // lists below.
    std::fprintf(out, "%zu allocations traced (%zu kept), main thread %d\n", total, kept,
                 static_cast<int>(::getpid()));
    for (const auto* entry : order) {
        const Group& group = entry->second;
        std::string threads;
        for (pid_t thread : group.threads) threads += " " + std::to_string(thread);
        std::fprintf(out, "\n%zu allocations, %zu bytes, threads%s\n", group.count, group.bytes,
                     threads.c_str());
        for (void* frame : entry->first) std::fprintf(out, "    %s\n", Describe(frame).c_str());
    }
}

}  // namespace bench
