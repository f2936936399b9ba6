#pragma once
// A model header that includes a window's header: the layering check must
// name this line.
#include "Navigator/Navigator.h"
