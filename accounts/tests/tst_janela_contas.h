#pragma once
// A loaded chart-of-accounts window on a fresh data folder (the blank database's default chart,
// plus what `prepara` adds), the fakes answering every message, and helpers that work a modal
// dialog or a pop-up menu from inside its event loop.
//
//   teste::JanelaContas j;                 // loaded and activated, the first item shown
//   QVERIFY(j.clica("ID_Setor"));          // a click on a tool the user can reach
//   QCOMPARE(j.status(3), "Registro 1/12");
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/Contas.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace teste {

using comum::teste::QuandoModal;
using comum::teste::QuandoPopup;

struct JanelaContas : comum::teste::JanelaTeste<contas::Contas> {
    // `prepara` writes to the default chart before the window loads; `ativa` runs the first
    // activation.
    explicit JanelaContas(const Prepara& prepara = {}, bool ativa = true)
        : JanelaTeste(QStringLiteral("Contas"), QStringLiteral("Ajuda\\Contas.chm"), prepara, ativa) {}
};

} // namespace teste
