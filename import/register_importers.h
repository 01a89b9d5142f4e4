#pragma once
// Every other model's family joins the open's importer registry: what start-up does, and
// what anything that opens files as the program does (the fuzz targets) does after the
// run-wide reset, which clears the registry.

namespace tz {

void RegisterOtherModelImporters();

}  // namespace tz
