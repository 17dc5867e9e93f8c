#include "ui/VisualizarImpressao.h"
#include "reports/PaginasTexto.h"
#include "ui/VistaPaginas.h"
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace vendas {

VisualizarImpressao::VisualizarImpressao(VistaPaginas& area, QWidget* parent)
    : QDialog(parent), area_(area), documento_(area.document()) {
    montaJanela();
}

VisualizarImpressao::~VisualizarImpressao() = default;

void VisualizarImpressao::ShowPreview(VistaPaginas& area, QWidget* parent) {
    VisualizarImpressao janela(area, parent);
    janela.exec();
}

void VisualizarImpressao::montaJanela() {}
void VisualizarImpressao::MudaZoom(int nivel) {
    zoom_ = nivel;
}
void VisualizarImpressao::AtualizaBotoes() {}
void VisualizarImpressao::clicaPagina(int, const QPoint&, bool) {}
void VisualizarImpressao::imprime() {}
QWidget* VisualizarImpressao::figura(int n) const {
    return n == 2 ? picPage2_ : picPage1_;
}
void VisualizarImpressao::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
}
void VisualizarImpressao::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
}
bool VisualizarImpressao::eventFilter(QObject* alvo, QEvent* e) {
    return QDialog::eventFilter(alvo, e);
}
void VisualizarImpressao::dispoe() {}
void VisualizarImpressao::RedesenhaPaginas() {}
bool VisualizarImpressao::AjustaEscala() {
    return false;
}
void VisualizarImpressao::desenhaFigura(int) {}
void VisualizarImpressao::mudaPaginas() {}
void VisualizarImpressao::anda(int) {}
void VisualizarImpressao::rolou() {}

} // namespace vendas
