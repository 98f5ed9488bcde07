#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
