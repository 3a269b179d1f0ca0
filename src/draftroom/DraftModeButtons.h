#pragma once

#include <QLatin1String>

namespace vork {

// The control names of Draft Mode's buttons, by what they do. The screens
// create them under these names and the toolbars and tests find them by them.
namespace DraftModeButton {
inline constexpr QLatin1String kEnterPick{"Enter_Pick"};
inline constexpr QLatin1String kSkipPick{"Command3D11"};
inline constexpr QLatin1String kRecommendPick{"Command3D7"};
inline constexpr QLatin1String kPlayersRemaining{"Command3D1"};
inline constexpr QLatin1String kFantasyRosters{"Command3D2"};
inline constexpr QLatin1String kProjectedStandings{"Command3D3"};
inline constexpr QLatin1String kPositionCounts{"Command3D4"};
inline constexpr QLatin1String kByeWeekCheck{"Command3D9"};
inline constexpr QLatin1String kViewModifyPicks{"Command3D10"};
inline constexpr QLatin1String kUndoLastPick{"cmdUndo"};
inline constexpr QLatin1String kDepthChart{"Command3D8"};
inline constexpr QLatin1String kLists{"SSCommand1"};
inline constexpr QLatin1String kDraftBoard{"cmdDraftBoard"};
inline constexpr QLatin1String kExit{"Exit_Button"};
// Shown after a computer owner's pick was undone.
inline constexpr QLatin1String kResumeComputerPicks{"cmdResumeComputer"};
// The clock's.
inline constexpr QLatin1String kPause{"Command3D5"};
inline constexpr QLatin1String kReset{"Command3D6"};
} // namespace DraftModeButton

// The toolbar of the pick screens and team boards, each pressing a Draft
// Mode button once its screen has closed.
namespace DraftToolbarButton {
inline constexpr QLatin1String kEnterPick{"Command3D9"};
inline constexpr QLatin1String kPlayersRemaining{"Command3D5"};
inline constexpr QLatin1String kFantasyRosters{"Command3D6"};
inline constexpr QLatin1String kPositionCounts{"Command3D7"};
inline constexpr QLatin1String kByeWeek{"Command3D8"};
inline constexpr QLatin1String kRecommendedPick{"Command3D10"};
} // namespace DraftToolbarButton

} // namespace vork
