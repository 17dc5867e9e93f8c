/*
 * Fills one set of print options for a grid, with landscape page, title, print time, page footer,
 * margins, borders and colours, and hands both to the shared grid printer, so each sheet printed
 * through it looks the same.
 */
#include "ui/ImprimeTabela.h"

#include "core/Servicos.h"
#include "ui/Grade.h"
#include "ui/ImpressaoGrade.h"

#include <QLocale>

namespace produtos {

namespace {
comum::Fonte Arial(double pontos, bool negrito) {
    comum::Fonte f;
    f.nome = QStringLiteral("Arial");
    f.tamanho = pontos;
    f.negrito = negrito;
    return f;
}
} // namespace

void ImprimeTabela(comum::Grade& grade, const QString& titulo) {
    // Read once, so the date and the time in the header belong to the same moment even around
    // midnight.
    const QDateTime agora = comum::Agora();
    comum::ImpressaoGrade o;
    o.titulo = titulo;
    o.orientacao = comum::Orientacao::Paisagem;
    o.textoCancelar = QStringLiteral("Imprimindo - Click Cancelar para sair");
    o.cabecalhoEsquerdo = titulo;
    o.fonteEsquerda = Arial(18, true);
    // The locale is fixed, so the long date is in Brazilian Portuguese whatever the system's
    // language.
    o.cabecalhoDireito = QStringLiteral("Impresso: ") +
                         QLocale(QLocale::Portuguese, QLocale::Brazil).toString(agora.date(), QLocale::LongFormat) +
                         QStringLiteral(" - ") + agora.time().toString(QStringLiteral("hh:mm:ss"));
    o.fonteDireita = Arial(10, false);
    o.linhasAposCabecalho = 2;
    o.rodapeDireito = QStringLiteral("Página %1");
    o.fonteRodape = Arial(10, false);
    o.margemSuperior = 200;
    o.margemInferior = 200;
    o.margemEsquerda = 400;
    o.margemDireita = 200;
    o.bordas = true;
    o.titulosColunas = true;
    o.cores = true;
    o.linhasGrade = true;
    o.titulosLinhas = false;
    comum::ImprimeGrade(grade, o);
}

} // namespace produtos
