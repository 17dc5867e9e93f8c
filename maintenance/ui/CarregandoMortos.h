#pragma once
// Operations 4 and 5 of the maintenance window: loading archive months and restoring the current
// file, with their messages; the window's caption shows the archive state afterwards.
class QWidget;

namespace manut {

void CarregandoArquivosMortos(QWidget* janela);
void RestaurandoArquivoCorrente(QWidget* janela);

} // namespace manut
