#pragma once

#include "config/cube_resource.hpp"
#include "config/flag_resource.hpp"
#include "content/cube_template_source.hpp"

/// Fills the cube resource table from the authored catalogs (skins, trails, number
/// pictures and materials, rarity colours) and the cube templates of `templates`. Any
/// earlier content of the table is replaced. Does not install it: the owner calls
/// `InitSingleton()` (the match controller does at start-up).
void FillCubeResource(CubeResource& resource, const CubeTemplateSource& templates);

/// Fills the flag table: one picture per country code of the opponent identities, and
/// the unknown flag.
void FillFlagResource(FlagResource& flags);

/// Tells the profile how many skins and trails the catalogs hold (`TotalSkin`,
/// `TotalFx` of `UserData::Hooks()`), for the running engine.
void WireProfileCounts();

/// The three above in one: fills both tables (the cube templates from `templates`, the
/// cube content's hook) and wires the profile's counts. The owner still installs the
/// cube table (`InitSingleton()`).
void FillGameResources(CubeResource& cubes, FlagResource& flags, const CubeTemplateSource& templates);
