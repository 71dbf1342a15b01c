#pragma once

namespace garavio {

// Sends the run-time errors that escape the event handlers of any form (the form layer catches
// them where the person or the clock started the event) to the trace log: one report in
// Error.log each, naming the form as the module and the handler as the procedure. The form
// layer shows the box itself, titled with the form's caption. The words of a failing engine
// (the database server's, in English), which the person never reads, go to Error.log too.
void installEventErrorLog();

}  // namespace garavio
