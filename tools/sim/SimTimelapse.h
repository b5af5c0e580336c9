#pragma once

#include <QString>

class Services;
struct SimOptions;

// Renders the world's timelapse, from its first recorded moment to now, to
// the options' video file. False with a message for the user when it cannot;
// `report` gets the line to print when it can.
bool write_sim_timelapse(Services& services, const SimOptions& options, QString* error, QString* report);
