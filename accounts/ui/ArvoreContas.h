#pragma once
// The chart tree with the three-state marks of a report definition: one item per node of an
// ArvoreRelatorio, each drawn with its mark's picture ("Nenhum", "Alguns", "Todos", 14 x 14).
// The main window shows it read-only; the report-definition editor lets the user toggle a node's
// mark by a click on its picture or the space bar.
#include "core/DefinicoesRelatorio.h"
#include <QTreeWidget>

namespace contas {

class ArvoreContas : public QTreeWidget {
    Q_OBJECT
public:
    explicit ArvoreContas(QWidget* parent = nullptr);

    // Shows the nodes of arvore (kept as the widget's model); the root expanded.
    void Mostra(ArvoreRelatorio arvore);
    const ArvoreRelatorio& Modelo() const { return modelo_; }
    ArvoreRelatorio& Modelo() { return modelo_; }
    // Marks can be toggled by the user (the editor); read-only by default.
    void DefineMarcavel(bool marcavel);

Q_SIGNALS:
    void marcaAlternada(int no); // a node's mark toggled by the user, after the rule ran

private:
    ArvoreRelatorio modelo_;
    bool marcavel_ = false;
};

} // namespace contas
