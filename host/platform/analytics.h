#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// The publisher's analytics, on the desktop: every report is one JSON line appended to
// "analytics.jsonl" in the data folder, e.g.
//   {"event":"game_started","level":"Normal Mode","time":"20261223T130405Z"}
//   {"event":"game_finished","score":0,"time":"20261223T130407Z"}
// A report that cannot be written is dropped with a warning (once per distinct error); play
// goes on. Main thread only.
namespace Analytics {

inline constexpr std::string_view kFileName = "analytics.jsonl";

void GameStarted(std::string_view levelName);
void GameFinished(int score);

std::filesystem::path FilePath();

}  // namespace Analytics
}  // namespace host
