// Choice of the inner loop that builds gradient entries, for tests (internal to the colour
// module and its tests; the program never calls it).
#ifndef ZAN_COLOR_GRADIENT_PATHS_H
#define ZAN_COLOR_GRADIENT_PATHS_H

// 0 = plain, 1 = AVX2 (the three channels side by side), -1 = back to the widest the processor
// has. 0 when the processor lacks the chosen one (nothing changes then). Every path gives the
// same entries.
int zan_gradient_use_path(int path);

#endif  // ZAN_COLOR_GRADIENT_PATHS_H
