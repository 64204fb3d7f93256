#pragma once
// How many cores this process may run on: the affinity mask, not the machine's core count, so a
// build confined to two cores of a big machine starts two workers, not one per core it cannot use.
int UsableCores();
