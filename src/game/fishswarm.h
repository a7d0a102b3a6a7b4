// Fish swarm.
#pragma once

int loadfishes();
