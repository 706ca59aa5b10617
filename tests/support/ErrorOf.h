#pragma once
// The number of the platform error a statement raises, 0 when it runs through.

#include "platform/vba/Error.h"

template <class F>
int ErrorOf(F&& statement) {
  try {
    statement();
  } catch (const vba::Error& e) {
    return e.Number();
  }
  return 0;
}
