#pragma once
// Every public header of the tools around the game: state hash, recordings, tuning files and
// the report's samples, series, CSV, chart and table.
#include "tooling/input_recording.h"
#include "tooling/money_chart.h"
#include "tooling/park_events.h"
#include "tooling/park_sample.h"
#include "tooling/run_series.h"
#include "tooling/series_csv.h"
#include "tooling/state_dump.h"
#include "tooling/state_hash.h"
#include "tooling/tuning_file.h"
#include "tooling/unlock_table.h"
