#pragma once

#include <string>

// theory.csv of the export: the run shown beside what counting predicts.
// Entropy: k,periods,fraction,probability for each split k (quanta in system 2): the
// periods spent at k since the reset, their share of all periods, and the probability
// of k from counting arrangements.
// Boltzmann: level,mean,predicted for the levels 0..10: the mean occupation since the
// mean's start at the end of the run (empty if the run ended before it), and the
// expected occupation for the particles and quanta of the run.
std::string theoryCsv();
