// The pieces of the rendezvous on their own: JSON bodies, codes, TURN
// credentials, the rate buckets and the command line.
#include <gtest/gtest.h>

#include "json.h"
#include "secure.h"
