#include "draftprep/DraftOrderScreen.h"

namespace vork {

DraftOrderScreen::DraftOrderScreen(League& league, Prompter& prompter, Opener opener,
                                   std::function<void()> leave, QWidget* parent)
    : ManagedWindow(parent)
{
    (void)league;
    (void)prompter;
    (void)opener;
    (void)leave;
    setObjectName(QStringLiteral("draftorder"));
    setWindowTitle(QStringLiteral("Fantasy Draft Order"));
}

} // namespace vork
