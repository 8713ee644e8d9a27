#pragma once

namespace bench {

class Bench;

// Each adds its measurements and its rows of the table.
void addPathFigures(Bench& bench);
void addTextFigures(Bench& bench);
void addExplorationFigures(Bench& bench);
void addListFigures(Bench& bench);
void addStartupFigures(Bench& bench);
void addCopyFigures(Bench& bench);
void addCallLogFigures(Bench& bench);
void addDeepTreeFigures(Bench& bench);
#ifdef KIV_BENCH_WINDOW
// Only where the window front end is built: it needs an X display.
void addWindowFigures(Bench& bench);
#endif

} // namespace bench
