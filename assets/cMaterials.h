// cMaterials: the process-wide registry of materials, reached through
// g_Materials; models resolve their meshes' material names through it.
#pragma once

namespace orvex {

/*
================================================================================
cMaterials

Starts empty and lives for the whole run. Nothing fills it yet, so every name
resolves to -1.
================================================================================
*/
class cMaterials {
public:
    // The ID of the material named "group/material" (any of "._/\" separates),
    // -1 when there is none.
    int GetMaterialID(const char* name);
};

// The one registry: valid before any reader runs and for the rest of the run.
extern cMaterials* g_Materials;

}  // namespace orvex
