#pragma once

// The item ids of the program's menus. The menu tables, the commands bound to the items
// and the tests all name the items through these; a number is never written twice.
// Ids are unique within one menu only: the entropy and Boltzmann menus share theirs, and
// 104 and 110 stand for different items in different menus.

// Both simulation menus.
inline constexpr int idExit = 101;
inline constexpr int idNoColor = 102;
inline constexpr int idStop = 103;
inline constexpr int idMotion = 105;
inline constexpr int idStart = 106;
inline constexpr int idReset = 108;
inline constexpr int idAbout = 109;
inline constexpr int idEnsemble = 113;
inline constexpr int idSaveData = 114;
inline constexpr int idRecord = 115;
inline constexpr int idSizes = 118;
inline constexpr int idGuide = 130;  // the Help menu, in all three menus

// The entropy menu.
inline constexpr int idDemon = 104;
inline constexpr int idEquil = 110;
inline constexpr int idTimeView = 120;
inline constexpr int idSplitView = 121;

// Both simulations' View menus.
inline constexpr int idLegend = 124;
inline constexpr int idSafeColours = 125;
inline constexpr int idFullScreen = 126;
inline constexpr int idArrange = 127;

// The Boltzmann menu.
inline constexpr int idLevel = 104;
inline constexpr int idSelect = 112;
inline constexpr int idTheory = 122;
inline constexpr int idLogScale = 123;

// The Einstein solid's menu, besides the time and split views above.
inline constexpr int idSmallSolids = 124;
inline constexpr int idEntropyCurve = 125;
inline constexpr int idEntropyInK = 126;

// The selection menu.
inline constexpr int idSelKelvo = 110;
inline constexpr int idSelBoltz = 111;
inline constexpr int idSelEinstein = 117;
