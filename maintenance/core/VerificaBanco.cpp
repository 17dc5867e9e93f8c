#include "VerificaBanco.h"
#include "CopiaBanco.h"
#include "Manutencao.h"
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/TesteBanco.h"
#include "core/UsoBanco.h"
#include "core/Verificacao.h"
#include "schema/Esquema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace manut {

using namespace comum::vb;

namespace {

constexpr int ErroInexistente = 3024;
constexpr int ErroDanificado = 3049;
constexpr int ErroFormato = 3343;

// A file that does not even start as an SQLite database is of another format: no repair can
// make it one, and it is neither renamed nor rewritten.
bool EhDeOutroFormato(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return !f.read(16).startsWith(QByteArray("SQLite format 3\0", 16));
}

// A sound database of another program is not the suite's either.
bool TemTabelaDaEmpresa(const QString& caminho) {
    try {
        auto banco = comum::BancoDados::abre(caminho);
        return banco->existeTabela(QStringLiteral("DadosEmpresa"));
    } catch (const comum::ErroBanco&) {
        return false;
    }
}

// The two questions, then the blank database and the archive model. 0 once the file exists.
int OfereceBancoEmBranco() {
    if (comum::MsgBox(QStringLiteral("Banco de Dados não encontrado.\rTente recuperar através do backup.\r"
                                     "Em último caso, pode-se criar um\rbanco de dados em branco.\r"
                                     "Quer criar um Banco de Dados em Branco?"),
                      YesNo | Exclamation | DefaultButton2, QStringLiteral("Banco de Dados Inexistente")) != Yes)
        return ErroInexistente;
    if (comum::MsgBox(QStringLiteral("Tem certeza absoluta que quer criar um novo banco de dados"),
                      YesNo | Question | DefaultButton1, QStringLiteral("Criar um novo Banco de Dados")) != Yes)
        return ErroInexistente;
    const QString pastaDados = comum::programa().pastaDados;
    esquema::CriandoBancoEmBranco(pastaDados);
    esquema::CriandoArquivoModelo(pastaDados);
    QCoreApplication::processEvents();
    // a creation that failed has said so; the start must not go on as if the file were there
    return QFileInfo::exists(comum::ResolveCaminho(pastaDados, QStringLiteral("Dados\\Empresa.mdb")))
               ? 0
               : ErroInexistente;
}

void MostraNaoReconhecido() {
    comum::MsgBox(QStringLiteral("Arquivo não é reconhecido como banco de dados"), OKOnly | Information,
                  QStringLiteral("Banco de Dados não reconhecido"));
}

} // namespace

int TestaBanco(const QString& caminho, bool completa) {
    int r =
        QFileInfo(caminho).isFile() && EhDeOutroFormato(caminho) ? ErroFormato : comum::TestaBanco(caminho, completa);
    if (r == 0 && !TemTabelaDaEmpresa(caminho)) r = ErroFormato;
    if (r == ErroInexistente) r = OfereceBancoEmBranco();
    return r;
}

int AbrindoBanco() {
    comum::Programa& p = comum::programa();
    // A missing file keeps this spelling, which is the one a blank database is created with.
    p.CaminhoBanco = comum::NosDados(QStringLiteral("Dados\\Empresa.mdb"));
    manutencao().CaminhoBanco = p.CaminhoBanco;
    if (!QDir::setCurrent(comum::NosDados(QStringLiteral("Dados\\")))) return comum::SemPastaDados;
    // Every page is checked by the repair dialog; at the start only after a run that never ended
    // cleanly (or when damage asked for it), as every program's start does.
    const bool interrompido = comum::MarcaBancoEmUso(p.CaminhoBanco);
    const int r = TestaBanco(p.CaminhoBanco, interrompido);
    if (r == 0) return 0;
    comum::DesmarcaBancoEmUso(p.CaminhoBanco);
    if (r == ErroInexistente)
        comum::MsgBox(QStringLiteral("O arquivo empresa.mdb não foi encontrado.\rSolicite ajuda de uma pessoa experiente."),
                      OKOnly | Critical, QStringLiteral("Arquivo não encontrado"));
    else if (r == ErroDanificado)
        comum::MsgBox(QStringLiteral("Arquivo de banco de dados empresa.mdb corrompido\rou não é .mdb. "
                                     "Solicite ajuda do Adm. de Sistema"),
                      OKOnly | Critical, QStringLiteral("Arquivo corrompido ou com defeitos"));
    else
        comum::MsgBox(QStringLiteral("Solicite ajuda do Adm. de Sistema\rBanco de dados não encontrado\r"
                                     "ou com formato .mdb impróprio!"),
                      OKOnly | Critical, QStringLiteral("Arquivo não existe ou impróprio"));
    return r;
}

bool CompactandoBanco(const QString& caminho) {
    comum::UsoExclusivo uso(caminho);
    if (!uso.obtido()) {
        comum::MostraBancoEmUso();
        return false;
    }
    // Without the database there is nothing to compact, and a leftover copy may be all there is.
    if (!QFileInfo(caminho).isFile()) return false;
    if (EhDeOutroFormato(caminho)) {
        MostraNaoReconhecido();
        return false;
    }
    const QString temporario = caminho.left(caminho.size() - 3) + QStringLiteral("new");
    QFile::remove(temporario);
    QFile::remove(temporario + QStringLiteral("-journal"));
    const QFile::Permissions acesso = QFileInfo(caminho).permissions();
    try {
        CopiaVerificada(caminho, caminho, temporario, true, ModoCopia::Compactada);
    } catch (const comum::ErroBanco& e) {
        if (e.numero() == ErroFormato) MostraNaoReconhecido();
        return false;
    }
    // the compacted file keeps the access the installation gave the database
    QFile::setPermissions(caminho, acesso);
    return true;
}

} // namespace manut
