#pragma once

namespace garavio::reminders {

class FQV2XDP11;
class ReminderListReport;

enum class ListLayout { ARQV2XDPP21A, ARQV2XDPP21B, ARQV2XDPP31A, ARQV2XDPP31B };

// The library's one object of a list layout: referring to it makes it (Initialize reads the
// grid handed in gvsList then) and it lives until unloaded.
ReminderListReport& ReminderReport(ListLayout layout);
// The object when one is loaded, else nullptr.
ReminderListReport* LoadedReminderReport(ListLayout layout);
// Unloads every list report, closing its preview; the next reference makes a fresh object.
void UnloadReminderReports();

// The list-report key of the screen: with a filled list (a first row with a customer name) it
// hands the grid to the reports and shows the layout of the screen's kind (車検 or 定期点検) and
// its detail box; otherwise nothing happens.
void ShowReminderList(FQV2XDP11& screen);

}  // namespace garavio::reminders
