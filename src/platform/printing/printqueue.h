#pragma once

#include <QString>

// What the print service says of a printer queue at this moment, asked
// before a job goes to it: the print engine hands a job over without
// telling whether the service took it, so a queue that refuses jobs, or a
// service that is not running, would otherwise look like a good print.
namespace printqueue {

enum class State {
    Ready,        // the queue takes jobs (or the system has no print service to ask)
    ServiceDown,  // the print service does not answer
    Gone,         // the service has no queue of that name
    NotAccepting, // the queue is there but refuses new jobs
};

State state(const QString& queueName);

} // namespace printqueue
