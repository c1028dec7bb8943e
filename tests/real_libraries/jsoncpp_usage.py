"""jsoncpp through the module, as its documentation uses it: a Reader parses a document into a
Value, members are read with their defaults, an array is built value by value, and a
StreamWriterBuilder writes it."""

import real_jsoncpp as json

reader = json.Reader()
root = json.Value()
document = '{"encoding": "UTF-8", "plug-ins": ["python", "c++"], "indent": {"length": 3}}'
if not reader.parse(document, root):
    raise SystemExit(reader.getFormattedErrorMessages())
encoding: str = root.get("encoding", json.Value("UTF-32")).asString()
missing: int = root.get("missing", json.Value(7)).asInt()
plugins = root.get("plug-ins", json.Value())
names = [plugins.get(index, json.Value()).asString() for index in range(plugins.size())]
indent = root.get("indent", json.Value()).get("length", json.Value(4)).asInt()
kind_is_object: bool = root.type() == json.objectValue

# A null value becomes an array at its first append.
numbers = json.Value()
numbers.append(json.Value(1))
numbers.append(json.Value(2.5))
numbers.append(json.Value(True))
builder = json.StreamWriterBuilder()
text: str = json.writeString(builder, numbers)
print(encoding, missing, names, indent, kind_is_object, numbers.size(), root.isMember("indent"))
print(" ".join(text.split()))
