#pragma once

#include "app/simulation/column_unit.h"
#include "app/simulation/ensemble_table.h"
#include "app/simulation/run.h"
#include "app/simulation/settings.h"
#include "app/simulation/simulation_options.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One simulation as the program sees it: a table of what it is and what it does. The
// run loop, the export, the recording, the run data, the commands, the layout and the
// Select menu go through this table and know no simulation by name. A simulation
// fills one in its own folder and is registered by one line (CMakeLists.txt).

// A command of the simulation's own menu items, with its rule for the item's state.
struct SimulationCommand {
    int id;                    // the item, resources/menu_ids.h
    void (*command)(Run&);
    // Grayed from Start/Resume until the next reset: options that change the pictures.
    bool grayedWhileRunning = false;
    // The item's check mark from the run's options; none when null.
    bool (*checked)(const Run&) = nullptr;
};

// A row of the run data: `head` and `tail` are joined by the period's end field when
// the simulation has one (`,1` when the run paused there, `,0` otherwise).
struct RunDataRow {
    std::string head;
    std::string tail;
};

struct Simulation {
    // --simulation NAME, and the folder the simulation lives in.
    const char* name;
    // The simulation as a message names it after "an option of" ("the ... simulation"),
    // translated where shown.
    const char* title;
    // Its item in the Select menu, with its "&" (translated where shown), and the id.
    const char* selectItem;
    int selectId;
    // Its menu: the resource and the commands of its own items. File, Simulate, Motion,
    // Ensemble..., No color, Sizes... and Help are every simulation's.
    const char* menuResource;
    std::vector<SimulationCommand> commands;
    // The File > Record... dialog's suggested file name.
    const char* recordingName;

    // The run's state (run.h) as the choice makes it: the model before its first reset,
    // nothing drawn yet.
    std::unique_ptr<SimulationState> (*newState)();
    // Set-up once after the choice, with the menu on the frame: the views' coordinates
    // and texts; reset follows.
    void (*setUp)(Run&);
    // A new run: the model (all runs of an ensemble) in its initial state, all displays
    // drawn for it, the time 0.
    void (*reset)(Run&);
    // One period's model steps, in all runs; returns whether the time limit is reached.
    bool (*step)(Run&);
    // The displays that grow from period to period (curves, graphs, the run's history),
    // brought up to date after the steps in every period.
    void (*show)(Run&);
    // The views of the run's state that come out the same whenever they are drawn, after
    // one period or many (the values panel, the cells): brought up to date only at the
    // periods whose end the windows show, where a recording takes its picture, and at an
    // export's end. May be null.
    void (*showState)(Run&);
    // After the displays and the run data of a period, before its wait; may be null.
    void (*afterDisplays)(Run&);
    // The end of a period, after its wait: returns whether the run paused there (the
    // equilibrium pause), showing `notice`, if given, while it is stopped. Null: a
    // period has no end test and its data row has no end field.
    bool (*endPeriod)(Run&, void (*notice)());

    // What the user chooses, as a new program has it: the sizes, the views, the options.
    std::unique_ptr<SimulationSettings> (*defaultSettings)();
    // The sizes dialog, one number after the other, into the run's settings: whether
    // they changed (the run then resets).
    bool (*askSizes)(Run&);
    // The run's length in steps that the settings give.
    std::int32_t (*runLength)(const SimulationSettings&);

    // The command line: the simulation's own options; an option several simulations
    // have goes, without --simulation, to the first of them.
    std::vector<SimulationOption> options;
    // The values given for its options into its settings; throws OptionError for a bad
    // one. Called once all options are read, as some ranges follow other options.
    void (*readOptions)(SimulationSettings&, const OptionValues&);
    // Its part of --help, translated: a heading, its options (helpEntry) and its files.
    std::string (*help)();
    // The Results panel's texts fitted to its rows; after the set-up and when the
    // ensemble's rows change.
    void (*fitPanelText)(Run&);
    // After No color changed, before the reset that redraws: what the reset leaves
    // standing is drawn in the new colouring; may be null.
    void (*colorsChanged)(Run&);

    // data.csv: the header for the run's options, and the row of the period just shown.
    std::string (*csvHeader)(const Run&);
    RunDataRow (*csvRow)(const Run&);
    // The row of t = 0 as the panel shows it at the reset, which the spreadsheet form
    // begins with where the rows do not (null: they do), without its '\n'.
    std::string (*csvStartRow)(const Run&);
    // theory.csv at the end of an export.
    std::string (*theoryCsv)(const Run&);
    // The units of their columns in the spreadsheet form.
    std::vector<ColumnUnit> columnUnits;

    // The ensemble's statistics of the periods made so far, for a shard's file.
    EnsembleTable (*ensembleTable)();
    // The windows' canvases took the sizes of a new layout (the frame's client area laid
    // out again), all white: the views' coordinates and texts are fitted to them and all
    // three windows drawn again from the run as it stands, the run itself unchanged.
    void (*relaid)(Run&);
};

// The simulations, in the order of the Select menu.
const std::vector<const Simulation*>& simulations();
// The simulation of that name, or none.
const Simulation* findSimulation(const std::string& name);
