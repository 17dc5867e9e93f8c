/*
 * Shows the company's identity record in a fixed-size dialog and writes it back on OK. The
 * constructor builds the widgets, then reads sixteen values from the database into them; OK
 * collects the same sixteen and closes the dialog only if the write succeeds. Reading and writing
 * share one order of values, so CarregandoDados and valores must be changed together. If the first
 * read fails, OK is disabled and the user can only cancel.
 */
#include "DadosEmpresa.h"
#include "core/BancoDados.h"
#include "core/Empresa.h"
#include "core/Programa.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/FonteFormulario.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QLabel>
#include <QPushButton>

namespace produtos {

namespace {

// Positions are given in twips, 1/1440 of an inch, so a height of 285 comes to 19 pixels at 96
// dpi.
QRect Lugar(int esquerda, int topo, int largura, int altura) {
    return comum::EmPixels(esquerda, topo, largura, altura);
}

} // namespace

// The 26 states and the Federal District, in the order the list shows them. The list is built on
// the first call and shared by reference afterwards.
const QStringList& DadosEmpresa::Estados() {
    static const QStringList estados{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                     "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return estados;
}

DadosEmpresa::DadosEmpresa(QWidget* pai) : QDialog(pai) {
    // The widgets must exist first: CarregandoDados writes into the boxes and may disable the OK
    // button.
    montaTela();
    comum::TeclaEnter::instala(this);
    comum::SelecaoAoFocar::instala(this);
    CarregandoDados();
}

void DadosEmpresa::montaTela() {
    setWindowTitle(QStringLiteral("Dados da Empresa"));
    setFixedSize(comum::EmPixels(6660), comum::EmPixels(6540));
    setFont(comum::FonteFormulario(font()));

    // Only a label given a name gets an object name; the dialog owns the labels as their parent.
    const auto rotulo = [this](const QString& texto, int esquerda, int topo, int largura, const QString& nome = {}) {
        auto* l = new QLabel(texto, this);
        if (!nome.isEmpty()) l->setObjectName(nome);
        l->setGeometry(Lugar(esquerda, topo, largura, 285));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // Stores the box under its index in texto_, the same number that CarregandoDados, valores and
    // the length table use.
    const auto caixa = [this](int indice, int esquerda, int topo, int largura, const QString& dica) {
        auto* c = new comum::CaixaEntrada(this);
        c->setObjectName(QStringLiteral("Texto%1").arg(indice));
        c->setGeometry(Lugar(esquerda, topo, largura, 285));
        c->setToolTip(dica);
        texto_[indice] = c;
        return c;
    };
    // Unlike caixa, this stores nothing: the caller must keep the returned pointer in cep_ or
    // textoM_.
    const auto mascara = [this](const QString& mascara, const QString& nome, int esquerda, int topo, int largura,
                                const QString& dica) {
        auto* m = new comum::CampoMascara(mascara, this);
        m->setObjectName(nome);
        m->setGeometry(Lugar(esquerda, topo, largura, 285));
        m->setToolTip(dica);
        return m;
    };

    // Tab order follows creation order: the fields in the order of the columns.
    rotulo(QStringLiteral("Razão Social"), 120, 360, 1380);
    caixa(0, 1590, 360, 4335, QStringLiteral("Digite a razão social da empresa completa"));
    rotulo(QStringLiteral("Nome Fantasia"), 120, 780, 1380);
    caixa(1, 1590, 780, 4335, QStringLiteral("Digite o nome de fantasia da empresa"));
    rotulo(QStringLiteral("Endereço"), 120, 1200, 1380);
    caixa(2, 1590, 1200, 4335, QStringLiteral("Endereço comercial da empresa"));
    rotulo(QStringLiteral("Bairro"), 120, 1620, 1380);
    caixa(3, 1590, 1620, 2355, QStringLiteral("Bairro em que se encontra a empresa"));
    rotulo(QStringLiteral("C.E.P."), 3945, 1620, 765);
    cep_ = mascara(QStringLiteral("99.999-999"), QStringLiteral("Cep"), 4770, 1620, 1155,
                   QStringLiteral("CEP da empresa"));
    rotulo(QStringLiteral("Cidade"), 120, 2040, 1380);
    caixa(4, 1590, 2040, 2355, QStringLiteral("Cidade "));
    rotulo(QStringLiteral("Estado"), 3945, 2040, 915);
    comum::CaixaEntrada* estado = caixa(5, 4920, 2040, 1005, QStringLiteral("Escolha o estado"));
    estado->DefineEstilo(comum::CaixaEntrada::Lista);
    // The state can only be picked from the list, not typed.
    estado->DefinePermiteDigitar(false);
    for (const QString& uf : Estados())
        estado->Adiciona(uf);
    rotulo(QStringLiteral("CNPJ"), 120, 2460, 1380, QStringLiteral("CNPJ"));
    textoM_[0] = mascara(QStringLiteral("99.999.999/9999-99"), QStringLiteral("TextoM0"), 1590, 2460, 1635,
                         QStringLiteral("CNPJ da empresa"));
    rotulo(QStringLiteral("Insc. Est."), 3270, 2460, 960, QStringLiteral("IE"));
    // This field has no mask, so its length is limited separately to 20 characters.
    textoM_[1] = mascara(QString(), QStringLiteral("TextoM1"), 4290, 2460, 1635,
                         QStringLiteral("Inscrição Estadual da Empresa"));
    textoM_[1]->DefineMaximo(20);
    rotulo(QStringLiteral("Telefone"), 120, 2880, 1380);
    textoM_[2] = mascara(QStringLiteral("(0&&) 99 9999-9999"), QStringLiteral("TextoM2"), 1590, 2880, 1635,
                         QStringLiteral("Telefone Principal da empresa"));
    rotulo(QStringLiteral("Fax"), 3270, 2880, 960);
    textoM_[3] = mascara(QStringLiteral("(0&&) 99 9999-9999"), QStringLiteral("TextoM3"), 4290, 2880, 1635,
                         QStringLiteral("Número do Fax da empresa"));
    rotulo(QStringLiteral("e-Mail"), 120, 3300, 1380);
    caixa(6, 1590, 3300, 4335, QStringLiteral("Endereço eletrônico da empresa"));
    rotulo(QStringLiteral("WEB"), 120, 3720, 1380);
    caixa(7, 1590, 3720, 4335, QStringLiteral("Site na WEB da empresa"));
    rotulo(QStringLiteral("Depto.Rezove"), 120, 4140, 1380);
    caixa(8, 1590, 4140, 4335, QStringLiteral("Responsável pelo departamento de vendas."));
    rotulo(QStringLiteral("Depto.Compras"), 120, 4560, 1380);
    caixa(9, 1590, 4560, 4335, QStringLiteral("Responsável pelo departamento de compras."));
    rotulo(QStringLiteral("Depto.Financ."), 120, 4980, 1380);
    caixa(10, 1590, 4980, 4335, QStringLiteral("Responsável pelo departamento Financeiro"));

    // The boxes take no more than their columns hold.
    const int tamanhos[11] = {60, 32, 42, 32, 32, 2, 42, 42, 42, 42, 42};
    for (int i = 0; i < 11; ++i)
        texto_[i]->DefineMaximo(tamanhos[i]);

    const char* legendas[2] = {"OK", "Cancelar"};
    const char* dicas[2] = {"Confirma alterações", "Cancela alterações"};
    const int esquerdas[2] = {1590, 4710};
    for (int i = 0; i < 2; ++i) {
        comando_[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
        comando_[i]->setObjectName(QStringLiteral("Comando%1").arg(i));
        comando_[i]->setGeometry(Lugar(esquerdas[i], 5580, 1215, 375));
        comando_[i]->setToolTip(QString::fromUtf8(dicas[i]));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
        // then press one of them instead of being left to TeclaEnter.
        comando_[i]->setAutoDefault(false);
    }
    // A failed write keeps the dialog open with everything that was typed, so the user can try
    // again or cancel.
    connect(comando_[0], &QPushButton::clicked, this, [this] {
        if (ArquivoGravar()) accept();
    });
    connect(comando_[1], &QPushButton::clicked, this, &QDialog::reject);
}

// Spreads the record over three groups of widgets. Values 0 to 3 go to boxes 0 to 3, 4 to the
// postal code, 5 and 6 to city and state, 7 to 10 to the masked fields, and 11 to 15 to boxes 6 to
// 10.
void DadosEmpresa::CarregandoDados() {
    IdentidadeEmpresa v;
    try {
        // The program's database pointer is used directly, so it must be set before this dialog is
        // created.
        v = LeIdentidade(*comum::programa().banco);
    } catch (const comum::ErroBanco& e) {
        // Saving fields that were never read would wipe the record: only "Cancelar" is left.
        MostraErroEmRede(e);
        comando_[0]->setEnabled(false);
        return;
    }
    for (int i = 0; i < 4; ++i)
        texto_[i]->DefineTexto(v[i]);
    cep_->DefineTexto(v[4]);
    texto_[4]->DefineTexto(v[5]);
    texto_[5]->DefineTexto(v[6]);
    for (int i = 0; i < 4; ++i)
        textoM_[i]->DefineTexto(v[7 + i]);
    // The offsets differ because the postal code and the masked fields sit in between: for i = 4,
    // value 15 goes to box 10.
    for (int i = 0; i < 5; ++i)
        texto_[6 + i]->DefineTexto(v[11 + i]);
}

// Gathers the fields in exactly the order in which CarregandoDados hands them out. Swapping two
// entries here alone would save each text under the other's field.
std::array<QString, 16> DadosEmpresa::valores() const {
    return {texto_[0]->Texto(),  texto_[1]->Texto(),  texto_[2]->Texto(),  texto_[3]->Texto(),
            cep_->Texto(),       texto_[4]->Texto(),  texto_[5]->Texto(),  textoM_[0]->Texto(),
            textoM_[1]->Texto(), textoM_[2]->Texto(), textoM_[3]->Texto(), texto_[6]->Texto(),
            texto_[7]->Texto(),  texto_[8]->Texto(),  texto_[9]->Texto(),  texto_[10]->Texto()};
}

// Writes all sixteen values, changed or not. An error is shown here, and the false tells the OK
// button to leave the dialog open.
bool DadosEmpresa::ArquivoGravar() {
    try {
        GravaIdentidade(*comum::programa().banco, valores());
    } catch (const comum::ErroBanco& e) {
        MostraErroEmRede(e);
        return false;
    }
    return true;
}

} // namespace produtos
