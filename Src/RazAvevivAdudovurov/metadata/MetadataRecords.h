#ifndef RAZAVEVIVADUDOVUROV_METADATARECORDS_H
#define RAZAVEVIVADUDOVUROV_METADATARECORDS_H

#include "korvell/KorvellAngle.h"
#include "korvell/KorvellBox.h"
#include "korvell/KorvellPdsPatch.h"
#include "korvell/KorvellPoint.h"
#include "korvell/KorvellPoint3d.h"
#include "korvell/KorvellRefAxis.h"
#include "korvell/KorvellReferenceLocation.h"
#include "korvell/KorvellSub.h"
#include "korvell/KorvellYArray.h"
#include "RazAvevivAdudovurov/OcaController.h"

// Conversions between the host's records and the vendor records. Values
// pass unchanged (no units, no ranges). Field names are the keys of the
// vendor records' null-flag maps.
//
// Host to vendor: a null text is the empty text. A flag counts as set only
// when it is 1; a set flag on a nullable field sends the field's default and
// its key (value true), and the host's value is not read. Nullable: the five
// name texts, the centre of gravity and the record's points, and per box
// its four texts, five points and angle; every other field is sent as it is.
// The reference axis sends linkedWith as the empty text, unread, when
// linkedWithIsNull is not 0.
//
// Vendor to host: every key of a map that names a flag sets that flag to 1
// (flags are never cleared). Texts come back as new heap buffers of exactly
// their length plus one, for the host to release with clearPointer. Either
// the whole record is written or nothing: a conversion that cannot finish
// returns false and has written and allocated nothing.

KorvellPoint3d ToVendor(const Point3dParam& point);
KorvellAngle ToVendor(const AngleParam& angle);
KorvellReferenceLocation ToVendor(const RefLocParam& location);
KorvellRefAxis ToVendor(const RefAxisParam& axis);
KorvellBox ToVendor(const BoxParam& box);
KorvellPdsPatch ToVendor(const PdsPatchParam& patch);
KorvellPoint ToVendor(const PointParam& point);
// numBoxes entries under the keys 0 to numBoxes - 1 (none when it is 0 or
// negative). False, with nothing built, when numBoxes is above 65535, which
// the box map cannot hold.
bool ToVendor(const YArrayParam& array, KorvellYArray& vendor);
bool ToVendor(const SubParam& array, KorvellSub& vendor);

void FromVendor(const KorvellPoint3d& point, Point3dParam& host);
void FromVendor(const KorvellAngle& angle, AngleParam& host);
void FromVendor(const KorvellReferenceLocation& location, RefLocParam& host);
// Texts out of memory: false.
bool FromVendor(const KorvellPdsPatch& patch, PdsPatchParam& host);
bool FromVendor(const KorvellPoint& point, PointParam& host);
// The boxes go to entries 0 to count - 1 of the host's trailing array, which
// has room for capacity entries. False when the device holds more boxes, when
// a key between 0 and count - 1 is missing, or when out of memory.
bool FromVendor(const KorvellYArray& array, YArrayParam& host, int capacity);
bool FromVendor(const KorvellSub& array, SubParam& host, int capacity);

#endif // RAZAVEVIVADUDOVUROV_METADATARECORDS_H
