#pragma once
// Operation 3 of the maintenance window: the transfer to the archive up to a chosen limit.
class QWidget;

namespace manut {

// Asks the limit, counts, confirms, moves; the caption of janela gets its suffix. No message at the end.
void TransferindoArquivoMorto(QWidget* janela);

} // namespace manut
