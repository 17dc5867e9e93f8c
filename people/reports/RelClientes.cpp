/*
 * Lays out and fills the printed list of people. The constructor places the controls of the page
 * header, detail block and page footer; Initialize then asks about the orientation and defines the
 * query whose columns the detail fields name. The later events set the paper and logo, write the
 * print date, add a bookmark per person and restore the orientation. Field names and query columns
 * are tied only by their text, so a renamed column must change in both places.
 */
#include "RelClientes.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Servicos.h"
#include "core/Tipos.h"
#include <QLocale>

namespace pessoas {

namespace {

// Tops of the detail lines, 283 or 284 apart, so a box 283 high ends at or just before the next
// one: 142 + 283 = 425.
constexpr double Linhas[7] = {142, 425, 709, 992, 1276, 1559, 1843};
constexpr double AlturaLinha = 283;
// Both the width of the left labels and the x where their values begin.
constexpr double Valor = 1134;

} // namespace

QString RelClientes::Titulo(int tipo, bool marcados) {
    return Tipo(tipo).relatorio() + (marcados ? QStringLiteral(" Marcados") : QString());
}

RelClientes::RelClientes(comum::BancoDados& banco, int tipo, bool marcados, const QString& caminhoLogo)
    : banco_(banco), tipo_(tipo), marcados_(marcados), caminhoLogo_(caminhoLogo) {
    Caption = Titulo(tipo, marcados);

    comum::Secao& cab = cabecalhoPagina();
    cab.altura = 1305;
    cab.figura("Logomarca", {0, 0, 3402, 1134}).ajuste = comum::AjusteFigura::Proporcional;
    cab.caixa("Moldura", {4530, 0, 5385, 570});
    comum::Controle& titulo = cab.rotulo("NomeRelatorio", {4530, 60, 5385, 450});
    titulo.alinhamento = comum::Alinhamento::Centro;
    titulo.fonte.tamanho = 14;
    titulo.fonte.negrito = true;
    cab.rotulo("DiaDaImpressao", {4530, 585, 5385, 283}).alinhamento = comum::Alinhamento::Centro;

    comum::Secao& det = detalhe();
    det.altura = 2235;
    // Captions may hold accents and are decoded as UTF-8; the field names are plain column names.
    const auto esquerda = [&](int linha, const char* rotulo, const char* campo, double largura) {
        det.rotulo(QStringLiteral("Rotulo%1").arg(linha), {0, Linhas[linha], Valor, AlturaLinha},
                   QString::fromUtf8(rotulo));
        det.campo(QString::fromLatin1(campo), {Valor, Linhas[linha], largura, AlturaLinha});
    };
    // The label fills the gap up to its value: 7087 - 5953 = 1134, the same width as on the left.
    // The values end at one right edge, 7087 + 2834 = 6236 + 3685 = 9921, where the separator also
    // ends.
    const auto direita = [&](int linha, const char* rotulo, double x, const char* campo, double xv, double largura) {
        det.rotulo(QStringLiteral("RotuloD%1").arg(linha), {x, Linhas[linha], xv - x, AlturaLinha},
                   QString::fromUtf8(rotulo));
        det.campo(QString::fromLatin1(campo), {xv, Linhas[linha], largura, AlturaLinha});
    };
    esquerda(0, "Nome", "Nome", 8787);
    esquerda(1, "CNPJ/CPF", "CGC", 3968);
    direita(1, "I.E./RG", 5953, "IE", 7087, 2834);
    esquerda(2, "Telefone", "Fone", 3968);
    direita(2, "Fax/Celular", 5953, "Fax", 7087, 2834);
    esquerda(3, "Endereço", "EndCom", 8787);
    esquerda(4, "Bairro", "BairroCom", 8787);
    esquerda(5, "C.E.P.", "CepCom", 3968);
    // NomeCidade is not a column of Clientes but the alias given in the query of Initialize.
    direita(5, "Cidade", 5102, "NomeCidade", 6236, 3685);
    esquerda(6, "Estado", "EstadoCom", 3968);
    direita(6, "Contato", 5102, "ContatoCom", 6236, 3685);
    det.linha("Separador", 0, 2180, 9921, 2180);
    // The lines sit at fixed tops, so a long value must not wrap onto the one below.
    for (auto& c : det.controles())
        if (c->tipo() == comum::TipoControle::Campo) c->quebraLinhas = false;

    comum::Secao& rodape = rodapePagina();
    rodape.altura = 400;
    // The four pieces stand side by side, each starting where the one before ends: 7909 + 700 =
    // 8609.
    rodape.rotulo("Pagina", {7909, 60, 700, 283}, QStringLiteral("Página"));
    rodape.numeroPagina("NumeroPagina", {8609, 60, 450, 283}).alinhamento = comum::Alinhamento::Centro;
    rodape.rotulo("De", {9059, 60, 300, 283}, QStringLiteral("de")).alinhamento = comum::Alinhamento::Centro;
    rodape.totalPaginas("TotalPaginas", {9359, 60, 450, 283}).alinhamento = comum::Alinhamento::Centro;
}

void RelClientes::Initialize() {
    // Kept as a member because QueryClose needs the same object to restore the orientation.
    orientacao_ = std::make_unique<comum::GuardaOrientacao>();
    orientacao_->pergunta();
    controle("NomeRelatorio").texto = Titulo(tipo_, marcados_);
    // The city comes with the row: a code without a city row prints an empty city.
    QString sql = QStringLiteral("SELECT Clientes.*, Cidades.Nome AS NomeCidade FROM Clientes "
                                 "LEFT JOIN Cidades ON Cidades.Codigo = Clientes.CidadeCom WHERE Clientes.Tipo = ?");
    if (marcados_) {
        comum::CriaProcuraPrivada(banco_);
        // Codigo is qualified because the joined Cidades has a column of that name too.
        sql += QStringLiteral(" AND ") + comum::CondicaoMarcado(QStringLiteral("Clientes.Codigo"));
    }
    // The order goes on last, after the optional marked condition. The list comes out by code, not
    // by name.
    defineFonteSql(banco_, sql + QStringLiteral(" ORDER BY Clientes.Codigo"), {tipo_});
}

void RelClientes::ReportStart() {
    pagina().orientacao = comum::OrientacaoDaImpressora();
    // With no path given, the logo control is left as the constructor made it.
    if (!caminhoLogo_.isEmpty()) controle("Logomarca").carregaFigura(caminhoLogo_);
}

void RelClientes::Format(comum::Secao& secao) {
    if (secao.nome() == QLatin1String("PageHeader")) {
        // A fixed Brazilian locale keeps the long date in Portuguese whatever the system's
        // language.
        const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
        controle("DiaDaImpressao").texto =
            QStringLiteral("Impresso: ") + ptBR.toString(comum::Hoje(), QLocale::LongFormat);
    }
}

void RelClientes::BeforePrint(comum::Secao& secao) {
    if (secao.nome() == QLatin1String("Detail")) adicionaMarcador(campo("Nome").toString());
}

void RelClientes::QueryClose() {
    // The guard is null if Initialize did not run.
    if (orientacao_) orientacao_->restaura();
}

} // namespace pessoas
