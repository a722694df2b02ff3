/*
 * Refuses every navigation; a main-frame one first reports its address and schedules deletion.
 */
#include "NewWindowPage.h"

bool NewWindowPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    if (isMainFrame) {
        emit addressRequested(url);
        deleteLater();
    }
    return false;
}
