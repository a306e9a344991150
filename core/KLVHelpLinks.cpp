/*
 * Hands systemOpen a manual path built on HOME, or the fixed web address; only the manual's result
 * is checked.
 */
#include "KLVHelpLinks.h"

#include "NSAlert.h"
#include "SystemOpen.h"

#include <cstdlib>
#include <string>

const char* const kManualPathInHome = "Documents/KLV/KLV Tessarune/KLV Tessarune Operation Manual.pdf";
const char* const kWebSiteAddress = "https://www.klv-plugins.example/tessarune";

void openOperationManual()
{
    const char* home = std::getenv("HOME");
    // An unset or empty HOME yields 1, so the alert appears instead of "/Documents/..." being
    // tried from the root.
    const int result = home && home[0] ? systemOpen(std::string(home) + "/" + kManualPathInHome) : 1;
    if (result == 0)
        return;
    runWarningAlert(std::string("Could not open manual file:\n~/\"") + kManualPathInHome + "\"", "");
}

void openWebSite()
{
    systemOpen(kWebSiteAddress);
}
