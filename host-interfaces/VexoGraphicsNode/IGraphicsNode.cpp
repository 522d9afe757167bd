#include "VexoGraphicsNode/IGraphicsNode.h"
