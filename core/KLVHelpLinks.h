// The product's documentation outside the host.
#pragma once

// Opens "KLV Tessarune Operation Manual.pdf" in the product folder of the
// maker's folder in the user's Documents; shows an alert when it cannot.
void openOperationManual();

// Opens the maker's web site; a failure passes silently.
void openWebSite();

// Where they lead.
extern const char* const kManualPathInHome;  // relative to the home folder
extern const char* const kWebSiteAddress;
