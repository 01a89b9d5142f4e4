/*
 * Runs the families' own registration functions in one fixed sequence; a new family needs its call
 * added here.
 */
#include "import/register_importers.h"

#include "import/g606ht_import.h"
#include "import/model_road.h"

namespace tz {

void RegisterOtherModelImporters() {
  RegisterG606HTImporter();
  RegisterG315HTImporter();
  RegisterG929HTImporter();
  RegisterWP_RZ3Importer();
  RegisterWPRZ3XImporter();
  RegisterTZ306Importer();
  RegisterG929HTIIImporter();
  RegisterG437HTIIImporter();
}

}  // namespace tz
