#pragma once

class QPagedPaintDevice;
class QPainter;

namespace platform {

/// Begins a painter's print job on a device; false, with nothing begun,
/// when the device cannot take it. A printer writing PDF with no file named,
/// as a printer is on a machine with no printer installed, has nowhere to
/// put the job and is never begun: Qt's PDF printer, begun that way, fails
/// but stays busy with the job that never started and from then on refuses
/// every setting, so the printer or file chosen in the printer set-up would
/// never be printed on. A preview of the printer needs no file and begins.
bool beginPrintJob(QPainter& painter, QPagedPaintDevice& device);

}  // namespace platform
