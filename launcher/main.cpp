// Menu: the suite's launcher.
#include "core/Comum.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "ui/InicioMenu.h"
#include "ui/InstanciaUnica.h"
#include "ui/ServicosReais.h"
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The window has no taskbar button and dialogs come and go: the run ends with the window.
    app.setQuitOnLastWindowClosed(false);

    comum::InstanciaUnica instancia(QStringLiteral("Menu"));
    if (instancia.estaRodando()) return 0;

    comum::InstalaServicosReais();
    auto& programa = comum::programa();
    programa.identidade = {menu::TituloPrograma, QStringLiteral("Menu"), QStringLiteral("Ajuda\\Menu.chm"), {}};
    comum::CaminhoPrograma();

    auto janela = menu::IniciaMenu();
    if (!janela) return 0;
    instancia.defineJanela(janela.get());
    QObject::connect(janela.get(), &menu::Menu::fechado, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    janela->show();
    janela->activateWindow();
    return app.exec();
}
